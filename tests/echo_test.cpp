// The window manager reports what it did -- where it put a window, how it shows it, which one is active
// -- as events that the program takes later, after it may have asked for more. What the program asked
// for must stand, each window must hear of each change once, and no report may start another.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop.h"
#include "ui/core/stdctrls.h"

using namespace ui;

namespace {

// Events from both windows in the order they arrive; the fixture clears it after setup, so each
// case's expected log holds only what its steps caused.
std::vector<std::string> g_log;

// A form that logs each WM_ACTIVATE as its name plus "active" or "inactive" (WParam WA_INACTIVE)
// and then hands the message to TForm so activation still takes effect.
class EchoWindow : public TForm {
    UI_CLASS(EchoWindow, TForm)
public:
    using TForm::TForm;
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_ACTIVATE) g_log.push_back(Name() + (m.WParam == WA_INACTIVE ? " inactive" : " active"));
        TForm::WndProc(m);
    }
};

// Where A starts; every case that ends with A restored expects it back here.
constexpr TRect kPlaceA{100, 100, 400, 300};
// The bounds a maximised A is expected to take on this desktop.
constexpr TRect kWorkArea{0, 0, 1024, 768};

class EchoTest;

// One case: steps run on the fixture, then A's expected bounds and state as both the program and
// the window manager see them, the name of the expected active window ("A", else B) and the exact
// log.
struct EchoCase {
    const char* name;
    std::function<void(EchoTest&)> steps;
    TRect placeOfA;
    TWindowState stateOfA;
    const char* active;  // the window active at the end
    std::vector<std::string> log;
};

// Lets gtest print a case by its name.
void PrintTo(const EchoCase& c, std::ostream* out) { *out << c.name; }

class EchoTest : public DesktopTest, public ::testing::WithParamInterface<EchoCase> {
public:
    // Only A is shown; settling before the second clear keeps the reports of showing A out of
    // every case's log, while B stays hidden until a case shows it.
    EchoTest() {
        g_log.clear();
        a = NewWindow("A", kPlaceA, {"a1", "a2"});
        b = NewWindow("B", {500, 100, 800, 300}, {"b1"});
        a->Show();
        Settle();
        g_log.clear();
    }
    using DesktopTest::app;
    using DesktopTest::desktop;
    // Lets the program take the window manager's reports until none is left; false when they never end.
    bool Settle() {
        // At most 8 rounds: reports that keep coming after that make Settle return false instead
        // of looping forever.
        for (int round = 0; round < 8 && desktop->ReportsPending(); ++round) app->ProcessMessages();
        return !desktop->ReportsPending();
    }
    EchoWindow* a;
    EchoWindow* b;

private:
    // poDesigned keeps the given bounds; buttons stack 33 pixels apart from y 8, so a1 sits at 8
    // and a2 at 41, each logging enter and exit by its name.
    EchoWindow* NewWindow(const char* name, TRect bounds, std::vector<const char*> buttons) {
        auto* w = new EchoWindow(app.get());
        w->SetName(name);
        w->SetPosition(poDesigned);
        w->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        int top = 8;
        for (const char* button : buttons) {
            auto* control = new TButton(w);
            control->SetName(button);
            control->SetBounds(8, top, 80, 25);
            control->SetParent(w);
            control->OnEnter =
                TNotifyEvent([button](TObject*) { g_log.push_back(std::string("enter ") + button); }, nullptr);
            control->OnExit =
                TNotifyEvent([button](TObject*) { g_log.push_back(std::string("exit ") + button); }, nullptr);
            top += 33;
        }
        return w;
    }
};

TEST_P(EchoTest, TheProgramAndTheWindowManagerAgreeOnceTheReportsAreTaken) {
    const EchoCase& c = GetParam();
    // Steps may leave reports pending; Settle takes them before the checks, so the checks see the
    // agreed end state.
    c.steps(*this);
    ASSERT_TRUE(Settle()) << "each report made another";
    EXPECT_EQ(a->BoundsRect(), c.placeOfA);
    EXPECT_EQ(desktop->PlacedAt(*a), c.placeOfA);
    EXPECT_EQ(a->WindowState(), c.stateOfA);
    EXPECT_EQ(desktop->ShownState(*a), c.stateOfA);
    // Any name but "A" means B.
    TForm* active = std::string(c.active) == "A" ? static_cast<TForm*>(a) : b;
    EXPECT_EQ(app->ActiveForm(), active);
    EXPECT_EQ(desktop->ActiveWindow(), active);
    EXPECT_EQ(g_log, c.log);
}

// clang-format off
const EchoCase kCases[] = {
    {"TheProgramMovesAWindowTwiceBeforeTheFirstReport",
     [](EchoTest& t) {
         t.a->SetBounds(120, 130, 300, 200);
         // Both requests come before any report: the report of the first move must not bring A
         // back to 120,130.
         t.a->SetBounds(140, 150, 320, 220);
     },
     Bounds(140, 150, 320, 220), wsNormal, "A", {}},
    {"TheProgramMovesAWindowTheUserHasJustMoved",
     [](EchoTest& t) {
         t.desktop->MoveWindow(*t.a, Bounds(600, 400, 300, 200));
         // The user's move is still unreported when the program sets the bounds: the program's
         // request wins.
         t.a->SetBounds(140, 150, 320, 220);
     },
     Bounds(140, 150, 320, 220), wsNormal, "A", {}},
    {"TheUserMovesAWindow",
     [](EchoTest& t) { t.desktop->MoveWindow(*t.a, Bounds(600, 400, 300, 200)); },
     Bounds(600, 400, 300, 200), wsNormal, "A", {}},
    {"TheProgramMaximisesAndRestoresAWindowBeforeTheReports",
     [](EchoTest& t) {
         t.a->SetWindowState(wsMaximized);
         // Restored before any report: the report of the maximise must not leave A maximised.
         t.a->SetWindowState(wsNormal);
     },
     kPlaceA, wsNormal, "A", {}},
    {"TheProgramMaximisesAWindow", [](EchoTest& t) { t.a->SetWindowState(wsMaximized); }, kWorkArea, wsMaximized, "A", {}},
    {"TheUserMaximisesAndRestoresAWindow",
     [](EchoTest& t) {
         t.desktop->ChangeWindowState(*t.a, wsMaximized);
         // Settling here checks that the program took on the user's maximise before the user
         // restores it.
         t.Settle();
         EXPECT_EQ(t.a->BoundsRect(), kWorkArea);
         EXPECT_EQ(t.a->WindowState(), wsMaximized);
         t.desktop->ChangeWindowState(*t.a, wsNormal);
     },
     kPlaceA, wsNormal, "A", {}},
    {"ASecondWindowOpensBeforeTheFirstHearsItLostTheActivation", [](EchoTest& t) { t.b->Show(); }, kPlaceA, wsNormal, "B",
     {"A inactive", "B active", "enter b1"}},
    {"AClickOnTheWindowBelowActivatesIt",
     [](EchoTest& t) {
         t.b->Show();
         // Takes B's activation before the click, so the log shows A losing it and then regaining
         // it.
         t.app->ProcessMessages();
         // A point inside A's client area and left of where B lies.
         t.desktop->Click(t.a->ClientToScreen({200, 150}));
     },
     kPlaceA, wsNormal, "A", {"A inactive", "B active", "enter b1", "B inactive", "A active"}},
    {"TabMovesTheFocusOnce", [](EchoTest& t) { t.desktop->PressKey(*t.a, Key::Tab); }, kPlaceA, wsNormal, "A",
     {"exit a1", "enter a2"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(WindowManager, EchoTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EchoCase>& param) { return std::string(param.param.name); });

}  // namespace
