/*
 * Tests the calibration run of a setup supporter under simulated time. The fixture wires two memo
 * lists, a start button and a panel into the supporter's calibration controls. OnBeginCalib counts
 * steps, and OnGetCalibString records each channel asked, clears the bad flag for channels below
 * working and returns a text carrying the step count. Once running, a step comes every 100 ms: it
 * begins calibration, asks each channel, writes channel n's line into row n of every list and
 * hides the panel. When no channel clears the flag, a message box is answered, Retry going on and
 * Cancel ending the run.
 */
#include "desktop.h"
#include "setupctrls/supporter.h"
#include "ui/core/extctrls.h"

using namespace ui;
using namespace setupctrls;

namespace {

class CalibrationTest : public DesktopTest {
protected:
    CalibrationTest() {
        form = app->CreateForm<TForm>();
        sup = new TSetupSupporter(form);
        for (TMemo*& list : lists) {
            list = new TMemo(form);
            list->SetParent(form);
            // Three empty rows per list, so channels 0 to 2 each have a row to write into.
            list->Lines().SetLines({"", "", ""});
        }
        start = new TButton(form);
        start->SetParent(form);
        start->SetCaption("Stop");
        hidden = new TPanel(form);
        hidden->SetParent(form);
        // Each entry takes the addresses of the fixture's pointer fields rather than the controls
        // themselves.
        for (TMemo*& list : lists) sup->FCalibControls.push_back({&list, &start, &hidden});
        sup->Channels = 1;
        sup->OnGetCalibString = TCalibEvent(
            [this](TObject* s, uint8_t channel, bool& bad) {
                EXPECT_EQ(s, sup);
                asked.push_back(channel);
                // This handler never sets the flag, so once one channel has cleared it a later
                // failing channel leaves it cleared.
                if (channel < working) bad = false;
                return "value " + std::to_string(steps);
            },
            nullptr);
        sup->SetOnBeginCalib(TNotifyEvent([this](TObject*) { ++steps; }, nullptr));
    }
    const std::vector<headless::ShownMessageBox>& Boxes() { return desktop->Boxes(); }

    TForm* form;
    TSetupSupporter* sup;
    TMemo* lists[2];
    TButton* start;
    TControl* hidden;
    int steps = 0;
    uint8_t working = 8;  // channels below this one work
    std::vector<uint8_t> asked;
};

const char* kTotalFailure =
    "Total A/D failure. The card may not be installed, or it may be installed at a different base address.";

}  // namespace

TEST_F(CalibrationTest, OneChannelWritesItsLineIntoEveryListEvery100Ms) {
    sup->SetRunning(true);
    // The first step comes a full period after the start: nothing at 99 ms, one step at 100.
    desktop->Advance(99);
    EXPECT_EQ(steps, 0);
    desktop->Advance(1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(asked, (std::vector<uint8_t>{0}));
    for (TMemo* list : lists)
        EXPECT_EQ(list->Lines().Lines(), (std::vector<std::string>{"Channel 0\tvalue 1", "", ""}));
    EXPECT_FALSE(hidden->Visible());
    desktop->Advance(200);
    // 200 ms more give steps 2 and 3, and the row is rewritten each time.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(lists[1]->Lines()[0], "Channel 0\tvalue 3");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CalibrationTest, WithoutChannelsEveryStepIsATotalFailure) {
    // With no channels no call can clear the flag, so the first step reports a total failure;
    // Cancel ends the run and no later step comes.
    sup->Channels = 0;
    desktop->AnswerNextBoxes({IDCANCEL});
    sup->SetRunning(true);
    desktop->Advance(100);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, kTotalFailure);
    EXPECT_EQ(Boxes()[0].caption, "Total A/D failure");
    EXPECT_EQ(Boxes()[0].flags, 0x50135u);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(sup->Running());
    desktop->Advance(1000);
    EXPECT_EQ(steps, 1);
}

TEST_F(CalibrationTest, OneWorkingChannelIsEnoughAndALaterOneDoesNotUndoIt) {
    sup->Channels = 3;
    working = 1;  // channel 0 clears the flag, 1 and 2 leave it alone
    sup->SetRunning(true);
    // After 300 ms three steps have run, none reported; channel 2 wrote row 2 with step 3's value.
    desktop->Advance(300);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(lists[0]->Lines()[2], "Channel 2\tvalue 3");
}

TEST_F(CalibrationTest, RetryResumes100MsAfterThePromptAndCancelRestoresTheButtons) {
    // No channel works, so every step fails.
    working = 0;
    int startClicks = 0;
    sup->OnStartButtonClick = TNotifyEvent([&](TObject*) { ++startClicks; }, nullptr);
    // The first report is answered Retry, the second Cancel.
    desktop->AnswerNextBoxes({IDRETRY, IDCANCEL});
    sup->SetRunning(true);
    desktop->Advance(100);
    ASSERT_EQ(Boxes().size(), 1u);
    // Retry keeps the run going, and the next step comes 100 ms after the first, at 200 ms.
    EXPECT_TRUE(sup->Running());
    desktop->Advance(99);
    EXPECT_EQ(steps, 1);
    desktop->Advance(1);
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(Boxes().size(), 2u);
    // Cancel ends the run, turns the caption back to Start and sends the button's click to
    // OnStartButtonClick.
    EXPECT_FALSE(sup->Running());
    EXPECT_EQ(start->Caption(), "Start");
    start->Click();
    EXPECT_EQ(startClicks, 1);
    desktop->Advance(1000);
    EXPECT_EQ(steps, 2);
}

TEST_F(CalibrationTest, WithoutChangeButtonsOrControlsEndingOnlyStopsTheRun) {
    // With ChangeButtons off, ResetButtons stops the run but leaves the caption alone.
    sup->ChangeButtons = false;
    sup->SetRunning(true);
    sup->ResetButtons();
    EXPECT_EQ(start->Caption(), "Stop");
    EXPECT_FALSE(sup->Running());
    // With no calibration controls, steps still run but nothing is hidden or written, and
    // ResetButtons again leaves the caption, even with ChangeButtons on.
    sup->FCalibControls.clear();
    sup->ChangeButtons = true;
    sup->SetRunning(true);
    desktop->Advance(100);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(hidden->Visible());  // nothing to hide or write
    EXPECT_EQ(lists[0]->Lines()[0], "");
    sup->ResetButtons();
    EXPECT_EQ(start->Caption(), "Stop");
    EXPECT_FALSE(sup->Running());
}

TEST_F(CalibrationTest, OnlyOnBeginCalibGivesTheNotAssignedMessageAndEndsTheRun) {
    // The step still calls OnBeginCalib first, then reports the unassigned handler and ends the
    // run.
    sup->OnGetCalibString.Clear();
    sup->SetRunning(true);
    desktop->Advance(100);
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Error: calibration begun, but OnGetCalibString isn't assigned.");
    EXPECT_EQ(Boxes()[0].caption, "OnGetCalibString Not Assigned");
    EXPECT_EQ(Boxes()[0].flags, 0x50030u);
    EXPECT_FALSE(sup->Running());
    EXPECT_EQ(start->Caption(), "Start");
    // No OnStartButtonClick is set in this test, and the restored button's OnClick stays
    // unassigned.
    EXPECT_FALSE(start->OnClick.Assigned());
}

// A step that fails would fail again every 100 ms; its one report ends the run as Cancel would, so
// the user is never left dismissing reports between two ticks.
TEST_F(CalibrationTest, AFailingStepReportsOnceAndEndsTheRunAsCancelWould) {
    // One failure throws the library's Exception, the other a bare int; the report shows the
    // Exception's message, or a fixed text for anything else.
    const std::function<void()> failures[] = {[] { throw Exception("the board did not answer"); }, [] { throw 42; }};
    const char* reports[] = {"the board did not answer", "Unknown error"};
    for (int i = 0; i < 2; ++i) {
        // Both counters are reset so the second pass starts as the first did.
        steps = 0;
        start->SetCaption("Stop");
        sup->OnGetCalibString = TCalibEvent(
            [this, fail = failures[i]](TObject*, uint8_t, bool& bad) -> std::string {
                bad = false;
                // Step 1 succeeds; step 2 throws from inside the channel query.
                if (steps == 2) fail();
                return "ok";
            },
            nullptr);
        desktop->WhileBoxShown = [this] { desktop->Advance(1000); };  // the user reads the report for a second
        sup->SetRunning(true);
        desktop->Advance(200);
        ASSERT_EQ(Boxes().size(), i + 1u);
        EXPECT_EQ(Boxes()[i].text, reports[i]);
        EXPECT_EQ(steps, 2);  // no step ran while the report was on screen
        desktop->WhileBoxShown = nullptr;
        // Once the box is gone, a further second brings no step, because the report itself ended
        // the run.
        desktop->Advance(1000);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(sup->Running());
        EXPECT_EQ(start->Caption(), "Start");
        EXPECT_EQ(Boxes().size(), i + 1u);
    }
}

TEST_F(CalibrationTest, AssigningOnBeginCalibRestartsThePeriod) {
    sup->SetRunning(true);
    desktop->Advance(60);
    // Assigning a handler at 60 ms restarts the 100 ms period: nothing by 120 ms, the new
    // handler's first step at 160 ms.
    sup->SetOnBeginCalib(TNotifyEvent([this](TObject*) { steps += 10; }, nullptr));
    desktop->Advance(60);
    EXPECT_EQ(steps, 0);
    desktop->Advance(40);
    EXPECT_EQ(steps, 10);
}
