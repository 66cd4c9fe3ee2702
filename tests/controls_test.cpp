// The standard controls, built from a small description as a product would build them.
#include "bmp_builder.h"
#include "desktop.h"
#include "ui/core/comctrls.h"
#include "ui/core/extctrls.h"
#include "ui/core/resources.h"
#include "ui/stream/reader.h"
#include "ui/stream/standard_classes.h"

using namespace ui;

namespace {

// Publishes each field by name, so the description below fills it with the component of that name.
class TControlsForm : public TForm, public TPublished {
    UI_CLASS(TControlsForm, TForm)
public:
    explicit TControlsForm(TComponent* owner) : TForm(owner) {
        PublishField("Pages", Pages);
        PublishField("Sheet1", Sheet1);
        PublishField("Sheet2", Sheet2);
        PublishField("Pins", Pins);
        PublishField("Picture", Picture);
        PublishField("Ok", Ok);
        PublishField("Notes", Notes);
    }
    TPageControl* Pages = nullptr;
    TTabSheet *Sheet1 = nullptr, *Sheet2 = nullptr;
    TLabel* Pins = nullptr;
    TImage* Picture = nullptr;
    TButton* Ok = nullptr;
    TMemo* Notes = nullptr;
};

class ControlsTest : public DesktopTest {
protected:
    ControlsTest() {
        // An 8 by 8 bitmap, green in the 4 by 4 square from 2 to 5 and magenta elsewhere, the
        // bottom-left corner included.
        static const std::vector<uint8_t> drawing =
            MakeBmp24(8, 8, [](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 6 ? 0x00FF00u : 0xFF00FFu; });
        RegisterResource("drawing.bmp", drawing);
        // Built once and shared by every test.
        static ClassRegistry registry = [] {
            ClassRegistry r;
            RegisterStandardClasses(r);
            return r;
        }();
        form = new TControlsForm(app.get());
        // The label's caption joins quoted pieces with character codes #9, #13 and #10 into a tab
        // and a CR LF. Lines.Strings gives the memo two lines.
        ReadDescription(*form, R"(object F: TControlsForm
  Left = 0
  Top = 0
  ClientWidth = 300
  ClientHeight = 200
  Position = poDesigned
  Color = clWhite
  object Pages: TPageControl
    Width = 194
    Height = 169
    object Sheet1: TTabSheet
      Caption = 'DB9 Male'
      object Pins: TLabel
        Left = 8
        Top = 8
        Width = 89
        Height = 129
        AutoSize = False
        Caption = '1'#9'N/C'#13#10'2'#9'RX'
      end
    end
    object Sheet2: TTabSheet
      Caption = 'RJ12'
    end
  end
  object Picture: TImage
    Left = 200
    Top = 8
    AutoSize = True
    Transparent = True
    Picture = 'drawing.bmp'
  end
  object Ok: TButton
    Left = 200
    Top = 100
    Caption = 'OK'
    Default = True
  end
  object Notes: TMemo
    Left = 200
    Top = 130
    ReadOnly = False
    Lines.Strings = ('first' 'second')
  end
end)",
                        registry);
    }
    TControlsForm* form;
};

}  // namespace

TEST_F(ControlsTest, PageControlShowsItsFirstPageInsideTheTabsAndFollowsTheChoice) {
    // The sheets become pages in the order the description makes them.
    ASSERT_EQ(form->Pages->Pages(), (std::vector<TTabSheet*>{form->Sheet1, form->Sheet2}));
    EXPECT_EQ(form->Pages->ActivePage(), form->Sheet1);
    EXPECT_TRUE(form->Sheet1->Visible());
    EXPECT_FALSE(form->Sheet2->Visible());
    // The active sheet fills the display rectangle, the area inside the tabs.
    EXPECT_EQ(form->Sheet1->BoundsRect(), form->Pages->DisplayRect());
    // Choosing page 1 as the desktop would makes Sheet2 active and hides Sheet1.
    app->PageChosen(*form->Pages, 1);
    EXPECT_EQ(form->Pages->ActivePage(), form->Sheet2);
    EXPECT_FALSE(form->Sheet1->Visible());
    form->Pages->SetBounds(0, 0, 250, 200);
    // Resizing the page control refits the active sheet at once.
    EXPECT_EQ(form->Sheet2->BoundsRect(), form->Pages->DisplayRect());
}

TEST_F(ControlsTest, LabelsKeepTheirTextAndSizeWhenAutoSizeIsOff) {
    EXPECT_EQ(form->Pins->Caption(), "1\tN/C\r\n2\tRX");
    // With AutoSize off, the label keeps the bounds the description gave, whatever its text.
    EXPECT_EQ(form->Pins->BoundsRect(), Bounds(8, 8, 89, 129));
    auto* sized = new TLabel(form);
    sized->SetParent(form);
    sized->SetCaption("two\r\nlines");
    // An auto-sized label is two text heights tall and as wide as the text "lines".
    EXPECT_EQ(sized->Height(), 2 * GetTextService()->TextHeight(sized->Font()));
    EXPECT_EQ(sized->Width(), GetTextService()->TextWidth(sized->Font(), "lines"));
}

TEST_F(ControlsTest, ATransparentPictureLeavesOutItsBottomLeftColour) {
    EXPECT_EQ(form->Picture->Width(), 8);
    EXPECT_EQ(form->Picture->Height(), 8);
    form->Show();
    TBitmap pixels = desktop->Pixels(*form->Picture);
    // The green square shows. The magenta of the bottom-left pixel is left out everywhere, so the
    // corners show the form's white.
    EXPECT_EQ(pixels.Pixel(3, 3), PixelOf(RGB(0, 255, 0)));
    EXPECT_EQ(pixels.Pixel(0, 0), PixelOf(clWhite));
    EXPECT_EQ(pixels.Pixel(7, 7), PixelOf(clWhite));
}

TEST_F(ControlsTest, EnterClicksTheDefaultButtonUnlessAnEditorHasTheFocus) {
    int clicks = 0;
    form->Ok->OnClick = TNotifyEvent([&](TObject*) { ++clicks; }, nullptr);
    form->Show();
    // Enter on the form clicks the Default button.
    desktop->PressKey(*form, Key::Enter);
    EXPECT_EQ(clicks, 1);
    form->Notes->SetFocus();
    desktop->PressKey(*form, Key::Enter);
    // With the memo focused, Enter brings no click, and the memo's lines stay as the description
    // gave them.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->Notes->Lines().Lines(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ControlsTest, TabAndShiftTabFollowTheTabOrderBothWays) {
    form->Ok->SetTabOrder(0);  // Ok, Pages, Notes
    form->Show();
    form->Ok->SetFocus();
    const struct {
        Key key;
        TWinControl* focused;
    } steps[] = {{Key::Tab, form->Pages},
                 {Key::Tab, form->Notes},
                 {Key::Tab, form->Ok},
                 {Key::BackTab, form->Notes},
                 {Key::BackTab, form->Pages}};
    // Tab from Notes wraps round to Ok, and BackTab walks the order backwards; the image and the
    // label never take the focus.
    for (const auto& step : steps) {
        desktop->PressKey(*form, step.key);
        EXPECT_EQ(app->FocusedControl(), step.focused) << static_cast<int>(step.key);
    }
}

// Handlers may compute any size; layout keeps them to what the screen's coordinates hold, so the
// sums it forms never overflow (the sanitizer build would stop on one).
TEST_F(ControlsTest, HugeBoundsFromCodeAreHeldToTheScreensCoordinates) {
    form->Show();
    form->SetClientWidth(INT32_MAX);
    form->SetClientHeight(INT32_MAX);
    form->Ok->SetBounds(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX);
    // The form's outer width ends at kMaxExtent.
    EXPECT_EQ(form->Width(), kMaxExtent);
    // Left is held to kMaxPosition, Top to kMinPosition and each extent to kMaxExtent, so right
    // and bottom are those sums.
    EXPECT_EQ(form->Ok->BoundsRect(),
              (TRect{kMaxPosition, kMinPosition, kMaxPosition + kMaxExtent, kMinPosition + kMaxExtent}));
}

TEST_F(ControlsTest, StatusBarsSitAtTheBottomUnlessToldOtherwise) {
    auto* bar = new TStatusBar(form);
    bar->SetParent(form);
    // A new status bar aligns to the bottom and sits flush with the form's client bottom edge.
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Top(), form->ClientHeight() - bar->Height());
    bar->SetAlign(alNone);
    // AddPanel returns the new panel, so it can be set in place; SetPanelText then reaches it by
    // index 0.
    bar->AddPanel().Bevel = false;
    bar->SetPanelText(0, "ready");
    EXPECT_EQ(bar->Panel(0).Text, "ready");
}
