// The example I/O board's sheet on a simulated desktop with the board simulator as its driver library:
// its three kinds of circles and their menu groups, the twin jumper blocks, the card list and a
// calibration run.
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "desktop.h"
#include "environment.h"
#include "products/exampleio/template.h"
#include "ui/core/comctrls.h"

using namespace ui;

namespace {

// Order matters: the simulator settings go into the environment before the driver library is
// bound, since the library reads them there; then the form is shown, idle work runs, and one 100
// ms tick lets the help window appear before any test starts.
class ExampleProductTest : public DesktopTest {
protected:
    ExampleProductTest() {
        // A marker left by an earlier run would start the card pulled.
        std::remove(pulled.c_str());
        // Two simulated cards, and the path whose existence marks the card as pulled.
        SetEnvironment("ZORNIX_SIM_CARDS", "2");
        SetEnvironment("ZORNIX_SIM_PULLED", pulled.c_str());
        desktop->SetScreenSize({1280, 1024});
        RegisterTemplate();
        form = app->CreateForm<TMainForm>();
        // Binds the driver before the form is shown, so the first tick already reads from the
        // simulator.
        form->SetSup->SetDriverBinding(driver);
        form->Show();
        desktop->RunIdle();
        desktop->Advance(100);  // the first tick shows the help window
        app->ProcessMessages();
    }
    // Removes the marker so the next test starts with the card in place.
    ~ExampleProductTest() override { std::remove(pulled.c_str()); }

    // Captions of the item's direct children, in menu order.
    static std::vector<std::string> Captions(TMenuItem* item) {
        std::vector<std::string> captions;
        for (int i = 0; i < item->Count(); ++i) captions.push_back(item->Items(i)->Caption());
        return captions;
    }
    // The highlight's centre, taken in its parent's client coordinates and mapped to the screen as
    // MoveCursor needs.
    TPoint CentreOf(TBoardHighlight* h) {
        return h->Parent()->ClientToScreen({h->Left() + h->Width() / 2, h->Top() + h->Height() / 2});
    }
    // Creates the empty marker file; removing the file puts the card back.
    void PullCard() {
        std::FILE* marker = std::fopen(pulled.c_str(), "wb");
        ASSERT_NE(marker, nullptr);
        std::fclose(marker);
    }
    // Opens the A/D calibration popup from the menu and presses its Start button.
    void StartRun() {
        ASSERT_TRUE(desktop->ChooseMenu(*form, {"&Calibration", "A/D Calibration"}));
        form->ADCStartButton->Click();
    }
    // Expects exactly four lines, one per channel in order, each shaped like "Channel 2\t  1234
    // counts  +1.234 V"; substr(0, 9) is "Channel " plus the one-digit index.
    void ExpectReadingsIn(TMemo* list) {
        const std::regex reading(R"(Channel \d\t *\d+ counts  [+-]\d\.\d{3} V)");
        ASSERT_EQ(list->Lines().Count(), 4);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_TRUE(std::regex_match(list->Lines()[channel], reading)) << list->Lines()[channel];
            EXPECT_EQ(list->Lines()[channel].substr(0, 9), "Channel " + std::to_string(channel));
        }
    }

    // A fixed name under gtest's temporary directory; the fixture deletes it both before and after
    // each test.
    const std::string pulled = ::testing::TempDir() + "exampleio_pulled";
    // Resolves each library name the binding asks for inside the simulator directory under the
    // stub directory the build defines.
    llzornix::DriverBinding driver{
        [](const std::string& name) { return LoadLibraryFrom({std::string(ZORNIX_STUB_DIR) + "/simulator"}, name); }};
    TMainForm* form;
};

// The message expected in the box when a reading fails with the card pulled.
const char* kTotalFailure =
    "Total A/D failure. The card may not be installed, or it may be installed at a different base address.";

}  // namespace

// Member pointers let one table check all eight highlights: the four settings circles share one
// type and colour, the two calibration circles another, the two options circles a third.
TEST_F(ExampleProductTest, EachKindOfCircleHasItsColourAndItsMenuGroup) {
    const struct {
        TBoardHighlight* TMainForm::*highlight;
        setupctrls::THighlightType type;
        TColor colour;
    } cases[] = {
        {&TMainForm::BaseHighlight, setupctrls::htSettings, 0x0000FFFF},
        {&TMainForm::DirectionHighlightAB, setupctrls::htSettings, 0x0000FFFF},
        {&TMainForm::DirectionHighlightCD, setupctrls::htSettings, 0x0000FFFF},
        {&TMainForm::IRQHighlight, setupctrls::htSettings, 0x0000FFFF},
        {&TMainForm::ADCHighlight, setupctrls::htCalibration, 0x000000FF},
        {&TMainForm::TrimHighlight, setupctrls::htCalibration, 0x000000FF},
        {&TMainForm::PortsHighlight, setupctrls::htOptions, 0x00FF0000},
        {&TMainForm::LEDHighlight, setupctrls::htOptions, 0x00FF0000},
    };
    for (const auto& c : cases) {
        TBoardHighlight* h = form->*c.highlight;
        EXPECT_EQ(h->HighlightType(), c.type) << h->Name();
        EXPECT_EQ(h->MarkerColor(), c.colour) << h->Name();
        EXPECT_TRUE(h->MarkersBuilt()) << h->Name();
    }
    // The menu bar: index 1 is &Settings, 2 &Calibration and 3 &Options, as the first check fixes.
    TMenuItem* top = form->MainMenu1->Items();
    EXPECT_EQ(Captions(top), (std::vector<std::string>{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
    // The twin jumper blocks share one entry.
    EXPECT_EQ(Captions(top->Items(1)),
              (std::vector<std::string>{"Base Address Switch", "Port Direction Jumpers", "IRQ Jumper"}));
    EXPECT_EQ(Captions(top->Items(2)), (std::vector<std::string>{"A/D Calibration", "Reference Trim"}));
    EXPECT_EQ(Captions(top->Items(3)), (std::vector<std::string>{"I/O Ports", "LEDs"}));
}

TEST_F(ExampleProductTest, TheTwinJumperBlocksShareOnePopupAndLightTogether) {
    // The help and card-list windows stand over the board until they are closed.
    form->SetSup->HelpForm()->SetVisible(false);
    form->SetSup->PCIForm()->SetVisible(false);
    // Entering CD alone lights both twins and opens their one popup.
    desktop->MoveCursor(CentreOf(form->DirectionHighlightCD));
    app->ProcessMessages();
    TBoardHighlight* twins[] = {form->DirectionHighlightAB, form->DirectionHighlightCD};
    for (TBoardHighlight* h : twins) {
        // Both twins report the mouse inside, though the cursor is over CD only.
        EXPECT_TRUE(h->MouseInside()) << h->Name();
        EXPECT_TRUE(h->Lit()) << h->Name();
    }
    EXPECT_EQ(form->DirectionHighlightAB->Popup(), nullptr) << "the twin that was entered first owns the popup";
    setupctrls::TPopupForm* popup = form->DirectionHighlightCD->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    // The jumper panel is moved into the popup to be shown there.
    EXPECT_EQ(form->DirectionPanel->Parent(), popup);

    desktop->MoveCursor(form->BoardImage1->ClientToScreen({130, 200}));  // on the board, away from every circle
    app->ProcessMessages();
    // Leaving for bare board hides the popup and clears both twins.
    EXPECT_FALSE(popup->Visible());
    for (TBoardHighlight* h : twins) {
        EXPECT_FALSE(h->MouseInside()) << h->Name();
        EXPECT_FALSE(h->Lit()) << h->Name();
    }
    // Entering the other twin shows the same popup again.
    desktop->MoveCursor(CentreOf(form->DirectionHighlightAB));
    app->ProcessMessages();
    EXPECT_TRUE(popup->Visible());
    // CD keeps the popup: entering AB shows the popup CD made rather than a second one.
    EXPECT_EQ(form->DirectionHighlightAB->Popup(), nullptr);
}

// The simulator setting gives two cards; the list window is open from the start, is hidden here,
// and the first File entry reopens it.
TEST_F(ExampleProductTest, TheCardListShowsBothSimulatedCardsAndTheFileMenuReopensIt) {
    setupctrls::TSetupSupporter* sup = form->SetSup;
    ASSERT_NE(sup->PCIForm(), nullptr);
    EXPECT_TRUE(sup->PCIForm()->Visible());
    EXPECT_EQ(sup->PCIForm()->Caption(), "EXAMPLE QIO4 Cards installed");
    EXPECT_EQ(sup->PCIForm()->PCIMemo->Lines().Lines(),
              (std::vector<std::string>{"Card 0: EXAMPLE QIO4 at base address 0x300",
                                        "Card 1: EXAMPLE QIO4 at base address 0x320"}));
    EXPECT_EQ(sup->HeaderLabel()->Caption(), "EXAMPLE QIO4 Series Settings Program");
    const std::string help = sup->HelpForm()->HelpRich->Document().PlainText();
    // Checks sentences of the help text rather than the whole document.
    EXPECT_NE(help.find("Note: Make sure to set the jumpers for each option group"), std::string::npos) << help;
    EXPECT_NE(help.find("click \"Display EXAMPLE QIO4 Cards Installed\" under the File menu"), std::string::npos)
        << help;

    sup->PCIForm()->SetVisible(false);
    // The reopen entry is the first item of the File menu.
    EXPECT_EQ(Captions(form->File1)[0], "Display EXAMPLE QIO4 Cards Installed");
    ASSERT_TRUE(desktop->ChooseMenu(*form, {"&File", "Display EXAMPLE QIO4 Cards Installed"}));
    EXPECT_TRUE(sup->PCIForm()->Visible());
}

// A run refreshes both lists once per 100 ms: after blanking, nothing changes at 99 ms and the
// readings return at 100; stopping gives both buttons back and no refresh or box follows.
TEST_F(ExampleProductTest, ACalibrationRunWritesTheChannelsIntoBothListsEvery100Ms) {
    // The run feeds both lists, so both Start buttons turn to Stop.
    StartRun();
    for (TButton* button : {form->ADCStartButton, form->TrimStartButton}) EXPECT_EQ(button->Caption(), "Stop");
    desktop->Advance(100);
    for (TMemo* list : {form->ADCList, form->TrimList}) ExpectReadingsIn(list);
    EXPECT_FALSE(form->ADCHint->Visible());
    EXPECT_FALSE(form->TrimHint->Visible());

    // Blanking the list makes the next refresh visible.
    form->ADCList->Lines().SetLines({"", "", "", ""});
    desktop->Advance(99);
    EXPECT_EQ(form->ADCList->Lines()[0], "");
    desktop->Advance(1);
    ExpectReadingsIn(form->ADCList);

    // The same button now stops the run.
    form->ADCStartButton->Click();  // now Stop
    EXPECT_FALSE(form->SetSup->Running());
    for (TButton* button : {form->ADCStartButton, form->TrimStartButton}) EXPECT_EQ(button->Caption(), "Start");
    form->ADCList->Lines().SetLines({"", "", "", ""});
    desktop->Advance(1000);
    EXPECT_EQ(form->ADCList->Lines()[0], "");
    EXPECT_TRUE(desktop->Boxes().empty());
}

// The first failing read shows one box; answering Retry keeps the run going and no further box
// appears while the card works; a second failure answered with Cancel stops the run.
TEST_F(ExampleProductTest, APulledCardAsksOnceRetryResumesAndCancelGivesTheStartButtonsBack) {
    StartRun();
    desktop->Advance(100);
    PullCard();
    // Queued before the tick, so the box raised during it is answered at once.
    desktop->AnswerNextBoxes({IDRETRY});
    desktop->Advance(100);
    ASSERT_EQ(desktop->Boxes().size(), 1u);
    EXPECT_EQ(desktop->Boxes()[0].text, kTotalFailure);
    EXPECT_EQ(desktop->Boxes()[0].caption, "Total A/D failure");
    EXPECT_EQ(desktop->Boxes()[0].flags, 0x50135u);
    // A failed read fills the list with "no reading" lines.
    EXPECT_EQ(form->ADCList->Lines()[0], "Channel 0\tno reading");
    // Retry leaves the run going.
    EXPECT_TRUE(form->SetSup->Running());

    std::remove(pulled.c_str());  // the card is back: Retry resumes the readings
    desktop->Advance(100);
    ExpectReadingsIn(form->ADCList);
    // Still one box: working reads raise none.
    EXPECT_EQ(desktop->Boxes().size(), 1u);

    PullCard();
    desktop->AnswerNextBoxes({IDCANCEL});
    desktop->Advance(100);
    // The second failure raised the second box, answered with Cancel.
    ASSERT_EQ(desktop->Boxes().size(), 2u);
    EXPECT_FALSE(form->SetSup->Running());
    for (TButton* button : {form->ADCStartButton, form->TrimStartButton}) EXPECT_EQ(button->Caption(), "Start");
    desktop->Advance(1000);
    // Stopped: no further reads, so no further box after 1000 ms.
    EXPECT_EQ(desktop->Boxes().size(), 2u);
}
