// What assistive technology is told about the product's windows and controls: roles, names, descriptions
// and text from the model, the board's circles in menu order, a circle pressed while its (or its
// twin's) popup is pinned, and its action.
#include <functional>

#include "board_fixture.h"
#include "product_fixture.h"

namespace {

TControl* Find(TComponent* owner, const char* name) { return As<TControl>(owner->FindComponent(name)); }

TEST_F(ProductTest, WindowsAndControlsAreNamedFromTheModel) {
    desktop->RunIdle();  // the supporter builds the title strip, help and support windows
    TForm* popup = Open("DC Power Connector");
    ASSERT_NE(popup, nullptr);
    TComponent* help = form->FindComponent("HelpForm");
    const struct {
        TControl* control;
        AccessibleRole role;
        std::string name, description, text;
    } cases[] = {
        {form, AccessibleRole::Frame, "Setup", "", ""},
        {popup, AccessibleRole::Dialog, "DC Power Connector", "", ""},
        {Find(form, "HelpForm"), AccessibleRole::Dialog, "Instructions for Settings utility", "", ""},
        {Find(form, "TechForm"), AccessibleRole::Dialog, "Technical Support", "", ""},
        {Find(help, "StartButton"), AccessibleRole::PushButton, "Start", "", ""},
        {Find(form, "HeaderLabel"), AccessibleRole::Label, "TESSARO Settings Program", "", "TESSARO Settings Program"},
        {form->BoardImage1, AccessibleRole::Group, "TESSARO board",
         "photograph with a circle over each part it explains", ""},
        {form->LEDHighlight, AccessibleRole::PushButton, "LEDs", "information", ""},
        {Find(popup, "DoneButton"), AccessibleRole::PushButton, "Done", "", ""},
        {Find(popup, "StatusMemo"), AccessibleRole::Text, "", "",
         "This power connector matches the included external regulated 5VDC power supply.\n\nIt is a female, 2-pin "
         "right-angle latching header. It is part of the Molex Mini-Fit Jr. series (Part# 39-30-1020). It mates with "
         "the Molex Mini-Fit Jr. 5557 series."},
        {form->PageControl1, AccessibleRole::PageTabList, "", "", ""},
        {form->RJ12Sheet, AccessibleRole::PageTab, "RJ12", "", ""},
        {form->Label2, AccessibleRole::Label, "Factory\nOption", "", "Factory\nOption"},
        {form->Image1, AccessibleRole::Image, "", "", ""},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.control, nullptr) << c.name;
        const AccessibleInfo info = c.control->Accessible();
        EXPECT_EQ(info.role, c.role) << c.control->Name();
        EXPECT_EQ(info.name, c.name) << c.control->Name();
        EXPECT_EQ(info.description, c.description) << c.control->Name();
        EXPECT_EQ(info.text, c.text) << c.control->Name();
    }
}

TEST_F(ProductTest, TheBoardListsItsCirclesInMenuOrderWhereverLightingPutsThem) {
    TBoardImage* board = form->BoardImage1;
    const std::vector<TControl*> circles{form->DCHighlight, form->USBHighlight, form->RS232Highlight,
                                         form->LEDHighlight};
    EXPECT_EQ(board->AccessibleChildren(), circles);
    form->DCHighlight->SetLit(true);  // to the front of the z-order
    ASSERT_EQ(board->Controls(board->ControlCount() - 1), form->DCHighlight);
    EXPECT_EQ(board->AccessibleChildren(), circles);
    // In screen coordinates, inside the board.
    const TPoint origin = board->ClientOrigin();
    EXPECT_EQ(form->RS232Highlight->Accessible().bounds, Bounds(origin.x + 479, origin.y + 48, 121, 193));
}

// The action a screen reader offers on a circle does what Enter does, but only once the request has returned.
TEST_F(ProductTest, ACirclesActionPinsItsPopupAsEnterDoesOnceTheRequestHasReturned) {
    TBoardHighlight* usb = form->USBHighlight;
    EXPECT_EQ(usb->Accessible().action, "Pin");
    EXPECT_TRUE(usb->Accessible().states & asFocusable);
    EXPECT_EQ(form->BoardImage1->Accessible().action, "");
    app->AccessibleActionRequested(*usb);
    EXPECT_EQ(usb->Popup(), nullptr);  // the asking client is not held while the popup opens
    app->ProcessMessages();
    ASSERT_NE(usb->Popup(), nullptr);
    EXPECT_TRUE(usb->Popup()->Visible());
    EXPECT_EQ(app->ActiveForm(), usb->Popup());
    EXPECT_TRUE(usb->Accessible().states & asPressed);
    // Closed again, the board's focus mark is on the circle, as after Enter.
    As<TButton>(usb->Popup()->FindComponent("DoneButton"))->Click();
    desktop->PressKey(*form, Key::Down);  // the first key only shows where the focus is
    EXPECT_EQ(form->BoardImage1->FocusedCircle(), usb);
}

TEST_F(ProductTest, ACirclesActionDoesNothingWhereAClickCouldNotReachIt) {
    TBoardHighlight* dc = form->DCHighlight;
    const struct {
        const char* where;
        std::function<void()> make, undo;
    } cases[] = {
        {"hidden", [&] { dc->SetVisible(false); }, [&] { dc->SetVisible(true); }},
        {"disabled", [&] { dc->SetEnabled(false); }, [&] { dc->SetEnabled(true); }},
    };
    for (const auto& c : cases) {
        c.make();
        app->AccessibleActionRequested(*dc);
        app->ProcessMessages();
        EXPECT_EQ(dc->Popup(), nullptr) << c.where;
        c.undo();
    }
    // Nor while a message box waits for its answer.
    desktop->WhileBoxShown = [&] {
        app->AccessibleActionRequested(*dc);
        app->ProcessMessages();
    };
    app->MessageBox("Calibration failed", "Setup", 0);
    EXPECT_EQ(dc->Popup(), nullptr);
}

const char* kTwins = R"(  object Board: TBoardImage
    AutoSize = False
    Width = 300
    Height = 200
    Picture = 'photo.bmp'
    object A: TBoardHighlight
      RadioPanel = P
      Title = '&Jumper'
    end
    object B: TBoardHighlight
      Left = 100
      Title = '&Jumper'
    end
    object C: TBoardHighlight
      Left = 200
      Title = 'Switch'
      HighlightType = htCalibration
    end
  end
  object P: TRadioPanel
  end
)";

TEST_F(BoardTest, ACircleAndItsTwinArePressedWhileTheirPopupIsPinned) {
    Load(kTwins);
    ShowAndPaint();
    auto *a = Get("A"), *b = Get("B"), *c = Get("C");
    auto pressed = [&] {
        std::string which;
        for (TBoardHighlight* h : {a, b, c})
            if (h->Accessible().states & asPressed) which += h->Name();
        return which;
    };
    EXPECT_EQ(a->Accessible().name, "Jumper");
    EXPECT_EQ(c->Accessible().description, "calibration");
    Hover(b);  // open, not pinned; B builds the popup that A shares
    ASSERT_TRUE(b->Popup() && b->Popup()->Visible() && !a->Popup());
    EXPECT_EQ(pressed(), "");
    desktop->Click(CentreOf(b));
    EXPECT_EQ(pressed(), "AB");
    As<TButton>(b->Popup()->FindComponent("DoneButton"))->Click();
    EXPECT_EQ(pressed(), "");
}

TEST(AccessKeys, MarksGoAndADoubledOneStandsForItself) {
    EXPECT_EQ(StripAccessKeys("E&xit"), "Exit");
    EXPECT_EQ(StripAccessKeys("Save && &Quit"), "Save & Quit");
    EXPECT_EQ(StripAccessKeys("Trailing&"), "Trailing");
}

TEST(AccessKeys, TheMarkedLetterIsFoundWhereTheShownCaptionHasIt) {
    const struct {
        const char* caption;
        size_t at;
    } cases[] = {{"E&xit", 1},
                 {"&Options", 0},
                 {"Save && &Quit", 7},
                 {"A && B", std::string_view::npos},
                 {"Trailing&", std::string_view::npos},
                 {"None", std::string_view::npos}};
    for (const auto& c : cases) EXPECT_EQ(AccessLetterAt(c.caption), c.at) << c.caption;
}

}  // namespace
