/*
 * Exercises the ui library's forms and controls on the simulated desktop: frame and caption sizes,
 * anchoring and alignment, mouse tracking, resize negotiation, inherited Ctl3D and BiDiMode,
 * activation and focus, timers on the virtual clock, failing handlers, message boxes and the loops
 * a window system runs inside its own dispatch. The small control classes write what they receive
 * into the shared g_log, which the fixture clears on construction, and most tests compare that log
 * with an exact sequence, so both the order and the count of messages are checked. FormsTest
 * builds windows with designed positions and controls owned by a window but placed on any parent.
 * ShowSpotWithTimer sets up a shown main window with a spot and a 100 ms timer whose window the
 * calling test must free.
 */
#include <functional>
#include <string>
#include <vector>

#include "desktop.h"
#include "ui/core/extctrls.h"
#include "ui/core/workarea.h"

using namespace ui;

namespace {

// Records the mouse and activation messages it receives.
std::vector<std::string> g_log;

// A graphic control that logs CM_MOUSEENTER and CM_MOUSELEAVE under its name and still passes them
// to its base; Click is replaced by a log entry, so a click on it does nothing else.
class Spot : public TGraphicControl {
    UI_CLASS(Spot, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    void WndProc(TMessage& m) override {
        if (m.Msg == CM_MOUSEENTER) g_log.push_back("enter " + Name());
        if (m.Msg == CM_MOUSELEAVE) g_log.push_back("leave " + Name());
        TGraphicControl::WndProc(m);
    }
    void Click() override { g_log.push_back("click " + Name()); }
};

// A panel that logs leave notices about a child: a CM_MOUSELEAVE whose LParam is nonzero names the
// control that was left, while one with LParam zero (its own leave) is not logged.
class Box : public TPanel {
    UI_CLASS(Box, TPanel)
public:
    using TPanel::TPanel;
    void WndProc(TMessage& m) override {
        if (m.Msg == CM_MOUSELEAVE && m.LParam)
            g_log.push_back(Name() + " hears leave of " + reinterpret_cast<TControl*>(m.LParam)->Name());
        TPanel::WndProc(m);
    }
};

// Logs each WM_ACTIVATE as its name plus "active" or "inactive" (WParam WA_INACTIVE), then lets
// TForm act on it.
class Window : public TForm {
    UI_CLASS(Window, TForm)
public:
    using TForm::TForm;
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_ACTIVATE) g_log.push_back(Name() + (m.WParam == WA_INACTIVE ? " inactive" : " active"));
        TForm::WndProc(m);
    }
};

// A panel that answers the default-button and cancel-button queries from its constructor flags, so
// Enter and Escape can find it; its Click only logs.
class KeyButton : public TPanel {
    UI_CLASS(KeyButton, TPanel)
public:
    KeyButton(TComponent* owner, bool isDefault, bool isCancel)
            : TPanel(owner), default_(isDefault), cancel_(isCancel) {}
    bool IsDefaultButton() const override { return default_; }
    bool IsCancelButton() const override { return cancel_; }
    void Click() override { g_log.push_back("click " + Name()); }

private:
    bool default_, cancel_;
};

class FormsTest : public DesktopTest {
protected:
    FormsTest() { g_log.clear(); }
    // poDesigned keeps the bounds as given; the window is owned by the application and stays
    // hidden until shown.
    Window* NewWindow(const char* name, TRect bounds) {
        auto* w = new Window(app.get());
        w->SetName(name);
        w->SetPosition(poDesigned);
        w->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        return w;
    }
    // A control owned by `w`, placed on `parent` at `bounds` (the parent's client coordinates).
    template <class T> T* NewControl(Window* w, TWinControl* parent, const char* name, TRect bounds) {
        auto* c = new T(w);
        c->SetName(name);
        // The parent is set before the bounds, which are then read in the parent's client
        // coordinates.
        c->SetParent(parent);
        c->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        return c;
    }
    // The main window shown with a spot "S" at its top left, and a timer counting its ticks (every 100 ms) in
    // `ticks`; the timer's window is the caller's to free.
    struct Scene {
        Window* main;
        Spot* spot;
        HWND timer;
    };
    // Counted by the timer of ShowSpotWithTimer; a test's own local ticks shadows it.
    int ticks = 0;
    Scene ShowSpotWithTimer() {
        // Made through CreateForm, which the tests below treat as the program's main window.
        Window* main = app->CreateForm<Window>();
        auto* spot = NewControl<Spot>(main, main, "S", {0, 0, 50, 50});
        main->Show();
        HWND timer = AllocateHWnd([this](TMessage& m) {
            if (m.Msg == WM_TIMER) ++ticks;
        });
        // Timer id 1 with a 100 ms period, running until the caller frees its window.
        SetTimer(timer, 1, 100);
        return {main, spot, timer};
    }
};

}  // namespace

TEST_F(FormsTest, OuterSizeIncludesFrameCaptionAndMenuBar) {
    Window* w = NewWindow("W", {0, 0, 300, 200});
    // The frame widths of a sizeable window; a 300 by 200 window has a client area 300 - left -
    // right wide.
    const FrameMetrics f = headless::HeadlessWidgetSet::FrameFor(bsSizeable);
    EXPECT_EQ(w->ClientWidth(), 300 - f.left - f.right);
    EXPECT_EQ(w->ClientHeight(), 200 - f.top - f.bottom);
    // SetClientHeight grows the outer height by the frame, so 100 client rows give 100 + top +
    // bottom.
    w->SetClientHeight(100);
    EXPECT_EQ(w->Height(), 100 + f.top + f.bottom);
    auto* menu = new TMainMenu(w);
    auto* item = new TMenuItem(w);
    item->SetCaption("&File");
    menu->Items()->Add(item);
    w->SetMenu(menu);
    // Adding the menu keeps the outer height and takes kMenuBarHeight from the client area
    // instead.
    EXPECT_EQ(w->Height(), 100 + f.top + f.bottom);
    EXPECT_EQ(w->ClientHeight(), 100 - headless::HeadlessWidgetSet::kMenuBarHeight);
}

// Dialogs and tool windows show only the system menu, borderless windows nothing, and a sizeable
// tool window asked without the system menu shows none at all.
TEST_F(FormsTest, TheCaptionShowsTheButtonsAskedForExceptOnToolWindowsDialogsAndBorderlessWindows) {
    constexpr TBorderIcons kAll = biSystemMenu | biMinimize | biMaximize;
    const struct {
        TBorderStyle style;
        TBorderIcons asked, shown;
    } cases[] = {
        {bsSizeable, kAll, kAll},
        {bsSingle, biSystemMenu | biMinimize, biSystemMenu | biMinimize},
        {bsDialog, kAll, biSystemMenu},
        {bsToolWindow, kAll, biSystemMenu},
        {bsSizeToolWin, biMinimize | biMaximize, 0},
        {bsNone, kAll, 0},
    };
    Window* w = NewWindow("W", {0, 0, 300, 200});
    for (const auto& c : cases) {
        w->SetBorderStyle(c.style);
        w->SetBorderIcons(c.asked);
        // The style is printed as a number so a failing row can be told apart.
        EXPECT_EQ(w->CaptionButtons(), c.shown) << int{c.style};
    }
}

// The client grows by 106 by 100 (194 x 278 to 300 x 378). Anchored edges keep their distance:
// left|bottom moves top 234 to 334, right|bottom moves left 130 to 236, all four stretch 182 x 58
// to 288 x 158. Bottom only leaves the horizontal axis free: the centre 68 + 29 = 97 is half of
// 194, so it becomes half of 300, 150, giving left 121.
TEST_F(FormsTest, AnchorsKeepDistancesAndUnanchoredAxesStayCentredInProportion) {
    Window* w = NewWindow("W", {0, 0, 300, 200});
    w->SetClientWidth(194);
    w->SetClientHeight(278);
    struct Case {
        TAnchors anchors;
        TRect start, afterGrow;
    };
    const Case cases[] = {
        {akLeft | akTop, Bounds(6, 10, 58, 25), Bounds(6, 10, 58, 25)},
        {akLeft | akBottom, Bounds(6, 234, 58, 25), Bounds(6, 334, 58, 25)},
        {akRight | akBottom, Bounds(130, 234, 58, 25), Bounds(236, 334, 58, 25)},
        {akBottom, Bounds(68, 234, 58, 25), Bounds(121, 334, 58, 25)},
        {akLeft | akTop | akRight | akBottom, Bounds(6, 170, 182, 58), Bounds(6, 170, 288, 158)},
    };
    std::vector<TPanel*> panels;
    for (const Case& c : cases) {
        auto* p = new TPanel(w);
        p->SetParent(w);
        p->SetBounds(c.start.left, c.start.top, c.start.Width(), c.start.Height());
        p->SetAnchors(c.anchors);
        panels.push_back(p);
    }
    // Width and height are changed one at a time, so each anchor is applied over two resizes.
    w->SetClientWidth(300);
    w->SetClientHeight(378);
    for (size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i]->BoundsRect(), cases[i].afterGrow) << "case " << i;
    // Shrinking back must restore every panel exactly, so the proportional placement must not
    // drift by rounding.
    w->SetClientWidth(194);
    w->SetClientHeight(278);
    for (size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i]->BoundsRect(), cases[i].start) << "back, case " << i;
}

// alTop takes the top 30 rows across the full width and alClient the rest; widening the window
// refills the alClient panel.
TEST_F(FormsTest, AlignedControlsShareTheClientArea) {
    Window* w = NewWindow("W", {0, 0, 300, 200});
    auto* top = new TPanel(w);
    top->SetParent(w);
    top->SetHeight(30);
    top->SetAlign(alTop);
    auto* fill = new TPanel(w);
    fill->SetParent(w);
    fill->SetAlign(alClient);
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, w->ClientWidth(), 30));
    EXPECT_EQ(fill->BoundsRect(), Bounds(0, 30, w->ClientWidth(), w->ClientHeight() - 30));
    w->SetWidth(400);
    EXPECT_EQ(fill->Width(), w->ClientWidth());
}

// Shrinking to the cursor's path: at (30,10) A is left for B, which overlaps it and was added
// later; (30,12) stays on B and logs nothing; over the hidden spot the box itself is under the
// cursor, which logs no enter; the click at (60,10) enters B again first. Each leave of a child is
// also heard by the box.
TEST_F(FormsTest, MouseEnterAndLeaveFollowTheTopmostDeepestControl) {
    Window* w = NewWindow("W", {0, 0, 400, 300});
    auto* box = NewControl<Box>(w, w, "Box", Bounds(10, 10, 200, 200));
    NewControl<Spot>(w, box, "A", Bounds(0, 0, 50, 50));
    NewControl<Spot>(w, box, "B", Bounds(25, 0, 50, 50));  // overlaps A, above it
    NewControl<Spot>(w, box, "Hidden", Bounds(0, 100, 50, 50))->Hide();
    w->Show();
    const TPoint client = w->ClientOrigin();
    // Box-relative points mapped to the screen, the box sitting at (10,10) in the window's client
    // area.
    auto at = [&](int x, int y) { return TPoint{client.x + 10 + x, client.y + 10 + y}; };

    desktop->MoveCursor(at(10, 10));
    desktop->MoveCursor(at(30, 10));   // the overlap belongs to B
    desktop->MoveCursor(at(30, 12));   // no change, no message
    desktop->MoveCursor(at(10, 110));  // over the hidden one: the box itself
    desktop->Click(at(60, 10));
    EXPECT_EQ(g_log, (std::vector<std::string>{"W active", "enter A", "leave A", "Box hears leave of A", "enter B",
                                               "leave B", "Box hears leave of B", "enter B", "click B"}));
    g_log.clear();
    // Leaving every window still sends B its leave.
    desktop->MoveCursor({900, 700});  // off every window
    EXPECT_EQ(g_log, (std::vector<std::string>{"leave B", "Box hears leave of B"}));
}

namespace {
// Logs down, move and up with the control's name and coordinates in its own client area, adding "
// held" while the left button is in the shift state.
void ListenToTheMouse(TControl* c) {
    auto note = [c](const char* what, TShiftState shift, int x, int y) {
        g_log.push_back(std::string(what) + " " + c->Name() + " " + std::to_string(x) + "," + std::to_string(y) +
                        (shift & ssLeft ? " held" : ""));
    };
    c->OnMouseDown =
        TMouseEvent([note](TObject*, TMouseButton, TShiftState s, int x, int y) { note("down", s, x, y); }, nullptr);
    c->OnMouseMove = TMouseMoveEvent([note](TObject*, TShiftState s, int x, int y) { note("move", s, x, y); }, nullptr);
    c->OnMouseUp =
        TMouseEvent([note](TObject*, TMouseButton, TShiftState s, int x, int y) { note("up", s, x, y); }, nullptr);
}
}  // namespace

// A sits at (20,20) in the box, so box point (30,30) is A's (10,10). After the press A keeps the
// mouse: dragging to (5,25) leaves A but the move still goes to A as (-15,5), and releasing there
// sends up to A with no click. Once released, the move to (50,150) goes to the box under the
// cursor, and a full click on A ends in "click A".
TEST_F(FormsTest, TheMouseReachesTheControlUnderItAndStaysWithTheOnePressedUntilReleased) {
    Window* w = NewWindow("W", {0, 0, 400, 300});
    auto* box = NewControl<TPanel>(w, w, "Box", Bounds(10, 10, 200, 200));
    ListenToTheMouse(box);
    ListenToTheMouse(NewControl<Spot>(w, box, "A", Bounds(20, 20, 50, 50)));
    w->Show();
    g_log.clear();
    const TPoint client = w->ClientOrigin();
    auto inBox = [&](int x, int y) { return TPoint{client.x + 10 + x, client.y + 10 + y}; };

    desktop->Press(inBox(30, 30));
    desktop->MoveCursor(inBox(5, 25));  // dragged off A, to its left
    desktop->Release(inBox(5, 25));     // let go outside: no click
    desktop->MoveCursor(inBox(50, 150));
    desktop->Click(inBox(30, 30));
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter A", "move A 10,10", "down A 10,10 held", "leave A",
                                               "move A -15,5 held", "up A -15,5", "move Box 50,150", "enter A",
                                               "move A 10,10", "down A 10,10 held", "up A 10,10", "click A"}));
}

// The log traces each step: a move with the same size asks nothing; width 666 is refused by
// OnCanResize so nothing else runs; height 77 is changed to 70 by the handler, then passes the 150
// limit; width 200 is clamped to 150; with the limit lifted to 180 for one resize it reaches 180.
// Each OnResize already sees the alClient child at the new width.
TEST_F(FormsTest, AResizeCanBeChangedOrRefusedAndIsReportedOnceTheChildrenFollowed) {
    Window* w = NewWindow("W", {0, 0, 400, 300});
    auto* panel = NewControl<TPanel>(w, w, "Panel", Bounds(0, 0, 100, 50));
    panel->Constraints().MaxWidth = 150;
    auto* fill = NewControl<TPanel>(w, panel, "Fill", {});
    fill->SetAlign(alClient);
    std::vector<std::string> log;
    int liftedMaxWidth = 0;
    panel->OnCanResize = TCanResizeEvent(
        [&](TObject*, int& width, int& height, bool& resize) {
            log.push_back("can " + std::to_string(width) + "x" + std::to_string(height));
            resize = width != 666;
            if (height == 77) height = 70;
        },
        nullptr);
    panel->OnConstrainedResize = TConstrainedResizeEvent(
        [&](TObject*, int&, int&, int& maxWidth, int&) {
            log.push_back("limits up to " + std::to_string(maxWidth));
            if (liftedMaxWidth) maxWidth = liftedMaxWidth;
        },
        nullptr);
    panel->OnResize = TNotifyEvent(
        [&](TObject*) {
            log.push_back("resized " + std::to_string(panel->Width()) + "x" + std::to_string(panel->Height()) +
                          ", fill " + std::to_string(fill->Width()));
        },
        nullptr);

    panel->SetBounds(5, 5, 100, 50);  // a move asks nothing
    panel->SetWidth(666);             // refused: it stays 100 wide
    panel->SetHeight(77);
    panel->SetWidth(200);
    EXPECT_EQ(panel->BoundsRect(), Bounds(5, 5, 150, 70));
    // OnConstrainedResize changes only the limits of the resize it runs in, so the stored MaxWidth
    // stays 150.
    liftedMaxWidth = 180;  // for this resize only: the constraints keep 150
    panel->SetWidth(200);
    EXPECT_EQ(panel->BoundsRect(), Bounds(5, 5, 180, 70));
    EXPECT_EQ(panel->Constraints().MaxWidth, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"can 666x50", "can 100x77", "limits up to 150", "resized 100x70, fill 100",
                                             "can 200x70", "limits up to 150", "resized 150x70, fill 150", "can 200x70",
                                             "limits up to 150", "resized 180x70, fill 180"}));
}

// Ctl3D and BiDiMode flow down the parent chain to panels and graphic controls alike; a control
// that sets its own stops following until its Parent flag is set again, and a control added later
// takes the values in force at that time.
TEST_F(FormsTest, Ctl3DAndBiDiModeFollowTheParentUntilAControlSetsItsOwn) {
    Window* w = NewWindow("W", {0, 0, 400, 300});
    auto* outer = NewControl<TPanel>(w, w, "Outer", {});
    auto* inner = NewControl<TPanel>(w, outer, "Inner", {});
    auto* spot = NewControl<Spot>(w, outer, "Spot", {});
    EXPECT_TRUE(inner->Ctl3D() && inner->ParentCtl3D() && inner->ParentBiDiMode());
    EXPECT_EQ(inner->BiDiMode(), bdLeftToRight);

    w->SetCtl3D(false);
    w->SetBiDiMode(bdRightToLeft);
    EXPECT_FALSE(outer->Ctl3D() || inner->Ctl3D());
    EXPECT_EQ(inner->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(spot->BiDiMode(), bdRightToLeft);

    outer->SetCtl3D(true);
    outer->SetBiDiMode(bdLeftToRight);
    // Set after outer chose its own, so it reaches neither outer nor its children until outer
    // follows again.
    w->SetBiDiMode(bdRightToLeftNoAlign);
    EXPECT_FALSE(outer->ParentCtl3D() || outer->ParentBiDiMode());
    EXPECT_TRUE(inner->Ctl3D());
    EXPECT_EQ(outer->BiDiMode(), bdLeftToRight);
    EXPECT_EQ(spot->BiDiMode(), bdLeftToRight);

    outer->SetParentBiDiMode(true);
    outer->SetParentCtl3D(true);
    EXPECT_EQ(spot->BiDiMode(), bdRightToLeftNoAlign);
    EXPECT_FALSE(inner->Ctl3D());
    auto* late = NewControl<TPanel>(w, inner, "Late", {});
    EXPECT_FALSE(late->Ctl3D());
    EXPECT_EQ(late->BiDiMode(), bdRightToLeftNoAlign);
}

// Showing Pop tells Main it lost activation before Pop hears it gained it; hiding Pop returns
// activation to Main.
TEST_F(FormsTest, ActivationTellsTheLosingWindowFirstAndHidingHandsItBack) {
    Window* main = NewWindow("Main", {0, 0, 400, 300});
    Window* pop = NewWindow("Pop", {50, 50, 100, 100});
    main->Show();
    pop->Show();
    EXPECT_EQ(app->ActiveForm(), pop);
    pop->Hide();
    EXPECT_EQ(app->ActiveForm(), main);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Main active", "Main inactive", "Pop active", "Pop inactive", "Main active"}));
}

// Reactivating the window with the same focused control must not raise OnEnter a second time.
TEST_F(FormsTest, FocusRaisesOnEnterOnlyWhenTheFocusedControlChanges) {
    Window* main = NewWindow("Main", {0, 0, 400, 300});
    Window* other = NewWindow("Other", {50, 50, 100, 100});
    auto* panel = new TPanel(main);
    panel->SetParent(main);
    int enters = 0;
    panel->OnEnter = TNotifyEvent([&](TObject*) { ++enters; }, nullptr);
    main->Show();
    main->SetActiveControl(panel);
    EXPECT_EQ(enters, 1);
    other->Show();
    main->SetFocus();
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(panel->Focused());
}

// Enter clicks the control reporting itself as default and Escape the one reporting itself as
// cancel, after the activation of W.
TEST_F(FormsTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    Window* w = NewWindow("W", {0, 0, 300, 200});
    auto* ok = new KeyButton(w, true, false);
    ok->SetName("Ok");
    ok->SetParent(w);
    auto* cancel = new KeyButton(w, false, true);
    cancel->SetName("Cancel");
    cancel->SetParent(w);
    w->Show();
    desktop->PressKey(*w, Key::Enter);
    desktop->PressKey(*w, Key::Escape);
    EXPECT_EQ(g_log, (std::vector<std::string>{"W active", "click Ok", "click Cancel"}));
}

// Period 100 ms: nothing at 99, the first tick at 100, then at 350 ms the ticks of 200 and 300
// make 3. KillTimer stops it, and a timer restarted and then left on a freed window does not tick.
TEST_F(FormsTest, TimersTickOnTheVirtualClockAndDieWithTheirWindow) {
    int ticks = 0;
    HWND wnd = AllocateHWnd([&](TMessage& m) {
        if (m.Msg == WM_TIMER) ++ticks;
    });
    ASSERT_EQ(SetTimer(wnd, 1, 100), 1u);
    desktop->Advance(99);
    EXPECT_EQ(ticks, 0);
    desktop->Advance(1);
    EXPECT_EQ(ticks, 1);
    desktop->Advance(250);
    EXPECT_EQ(ticks, 3);
    KillTimer(wnd, 1);
    const int before = ticks;
    desktop->Advance(500);
    EXPECT_EQ(ticks, before);
    SetTimer(wnd, 1, 100);
    DeallocateHWnd(wnd);
    desktop->Advance(500);
    EXPECT_EQ(ticks, before);
}

// SetTimer returns 0 when the table is full; with room for one, restarting id 1 reuses its entry,
// so id 2 finds no room.
TEST_F(FormsTest, TimersCanRunOut) {
    HWND wnd = AllocateHWnd([](TMessage&) {});
    app->Timers().SetCapacity(0);
    EXPECT_EQ(SetTimer(wnd, 1, 100), 0u);
    app->Timers().SetCapacity(1);
    EXPECT_EQ(SetTimer(wnd, 1, 100), 1u);
    EXPECT_EQ(SetTimer(wnd, 1, 100), 1u);  // restarting the same timer takes no second one
    EXPECT_EQ(SetTimer(wnd, 2, 100), 0u);
}

// Each row gets its own window name through n. A click whose handler throws shows one box with the
// exception's text, or "Unknown error" for a thrown value that is no exception class, with MB_OK |
// MB_ICONSTOP; the idle handler then runs once and the program is not terminated.
TEST_F(FormsTest, AFailingHandlerShowsItsErrorAndTheProgramCarriesOn) {
    struct Case {
        std::function<void()> fail;
        const char* shown;
    };
    const Case cases[] = {
        {[] { throw Exception("the handler failed"); }, "the handler failed"},
        {[] { throw 42; }, "Unknown error"},  // not an exception class at all
    };
    int n = 0;
    for (const Case& c : cases) {
        Window* w = NewWindow(("W" + std::to_string(n++)).c_str(), {0, 0, 300, 200});
        auto* spot = new TPanel(w);
        spot->SetParent(w);
        spot->SetBounds(0, 0, 50, 50);
        spot->OnClick = TNotifyEvent([&c](TObject*) { c.fail(); }, nullptr);
        w->Show();
        int idles = 0;
        app->OnIdle = TIdleEvent([&](TObject*, bool&) { ++idles; }, nullptr);
        const size_t boxesBefore = desktop->Boxes().size();
        desktop->Click(w->ClientToScreen({5, 5}));
        ASSERT_EQ(desktop->Boxes().size(), boxesBefore + 1) << c.shown;
        EXPECT_EQ(desktop->Boxes().back().text, c.shown);
        EXPECT_EQ(desktop->Boxes().back().flags, MB_OK | MB_ICONSTOP);
        desktop->RunIdle();
        EXPECT_EQ(idles, 1);
        EXPECT_FALSE(app->Terminated());
    }
}

// Only the first idle call throws: it yields one box, later clicks still arrive, and the second
// idle run adds no box.
TEST_F(FormsTest, AFailingIdleHandlerIsReportedAndTheProgramCarriesOn) {
    Window* w = NewWindow("W", {0, 0, 300, 200});
    w->Show();
    int clicks = 0;
    w->OnClick = TNotifyEvent([&](TObject*) { ++clicks; }, nullptr);
    bool failed = false;
    app->OnIdle = TIdleEvent(
        [&](TObject*, bool&) {
            if (!failed) {
                failed = true;
                throw 42;
            }
        },
        nullptr);
    desktop->RunIdle();
    ASSERT_EQ(desktop->Boxes().size(), 1u);
    EXPECT_EQ(desktop->Boxes()[0].text, "Unknown error");
    desktop->Click(w->ClientToScreen({5, 5}));
    EXPECT_EQ(clicks, 1);
    desktop->RunIdle();
    EXPECT_EQ(desktop->Boxes().size(), 1u);
    EXPECT_FALSE(app->Terminated());
}

// With the window manager taking 40 ms to map the window, the idle handler first runs at virtual
// time 40 after exactly one paint; it calls Terminate so Run returns.
TEST_F(FormsTest, AShownWindowIsPaintedBeforeTheProgramGoesIdleThoughTheWindowManagerTakesItsTime) {
    desktop->SetMapDelay(40);
    Window* main = app->CreateForm<Window>();
    int paintsAtIdle = -1;
    int64_t idleAt = -1;
    app->OnIdle = TIdleEvent(
        [&](TObject*, bool&) {
            paintsAtIdle = desktop->PaintCount(*main);
            idleAt = desktop->NowMs();
            app->Terminate();
        },
        nullptr);
    app->Run();
    EXPECT_EQ(paintsAtIdle, 1);
    EXPECT_EQ(idleAt, 40);
}

// Closing the main window hides it and marks the application terminated.
TEST_F(FormsTest, ClosingTheMainWindowEndsTheProgram) {
    Window* main = app->CreateForm<Window>();
    main->Show();
    main->Close();
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(main->Visible());
}

// While the box is up, the posted leave is delivered and 250 ms of time give 2 ticks, but the
// click on S and the close box of another window are ignored; after the box, the same click
// reaches S.
TEST_F(FormsTest, WhileAMessageBoxIsUpTimersAndPostedMessagesGoOnAndTheWindowsTakeNoInput) {
    const auto [main, spot, wnd] = ShowSpotWithTimer();
    g_log.clear();
    desktop->WhileBoxShown = [&] {
        app->PostMessage(spot, CM_MOUSELEAVE);
        desktop->Advance(250);
        desktop->Click(main->ClientToScreen({5, 5}));
        desktop->PressCloseBox(*NewWindow("Other", {400, 0, 200, 100}));
    };
    int answer = 0;
    app->MessageBox("text", "caption", MB_OK, [&](int a) { answer = a; });
    EXPECT_EQ(answer, IDOK);  // answered by the time it returns, as the platform waits
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"leave S"}));  // the posted one; no enter, no click
    desktop->Click(main->ClientToScreen({5, 5}));
    EXPECT_EQ(g_log.back(), "click S");
    DeallocateHWnd(wnd);
}

// A box belongs to the active window, else to the main one: with another program active, the box stays
// with this one.
TEST_F(FormsTest, AMessageBoxBelongsToTheActiveWindowElseToTheMainOne) {
    Window* main = app->CreateForm<Window>();
    main->Show();
    Window* popup = NewWindow("Popup", {400, 0, 600, 100});
    popup->Show();
    // Three rows: the active popup owns the box; with another program active (no active form) the
    // shown main window does; with nothing of the program shown the box has no owner.
    const struct {
        const char* name;
        TForm* active;
        bool mainShown;
        const TForm* owner;
    } cases[] = {{"a popup active", popup, true, popup},
                 {"another program active", nullptr, true, main},
                 {"nothing of the program shown", nullptr, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main->SetVisible(c.mainShown);
        app->ActivateForm(c.active);
        app->MessageBox("text", "caption", MB_OK);
        EXPECT_EQ(desktop->Boxes().back().owner, c.owner);
    }
}

// The close box under a modal box answers it with IDCANCEL, ends the program and hides the main
// window.
TEST_F(FormsTest, TheMainWindowsCloseBoxEndsTheProgramUnderAMessageBox) {
    Window* main = app->CreateForm<Window>();
    main->Show();
    desktop->WhileBoxShown = [&] { desktop->PressCloseBox(*main); };
    int answer = 0;
    app->MessageBox("Retry?", "caption", MB_RETRYCANCEL, [&](int a) { answer = a; });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(main->Visible());
}

// Where the platform runs the loop (a browser), the box returns at once and its answer comes as an event:
// meanwhile the same rules hold as under a box that waits.
TEST_F(FormsTest, WhereThePlatformRunsTheLoopTheAnswerComesLaterAndTheWindowsWaitForIt) {
    // From here on MessageBox returns before its answer, which comes through the callback.
    desktop->SetRunsTheLoop(true);
    const auto [main, spot, wnd] = ShowSpotWithTimer();
    int idles = 0;
    app->OnIdle = TIdleEvent([&](TObject*, bool&) { ++idles; }, nullptr);
    std::vector<int> answers;
    app->MessageBox("Retry?", "caption", MB_RETRYCANCEL, [&](int a) { answers.push_back(a); });
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(app->InModalBox());
    g_log.clear();
    desktop->Advance(250);
    desktop->Click(main->ClientToScreen({5, 5}));
    // One turn of the loop: 250 ms gave 2 ticks, the click was dropped and idle handling waits
    // while the box is modal.
    app->Turn();
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(g_log.empty());  // no click
    EXPECT_EQ(idles, 0);
    // Answering runs the callback, leaves the modal state and lets idle handling run once.
    desktop->AnswerBox(IDRETRY);
    EXPECT_EQ(answers, std::vector<int>{IDRETRY});
    EXPECT_FALSE(app->InModalBox());
    EXPECT_EQ(idles, 1);
    desktop->Click(main->ClientToScreen({5, 5}));
    EXPECT_EQ(g_log.back(), "click S");
    // The main window's close box ends the program under a box, which answers as it is taken away.
    app->MessageBox("Retry?", "caption", MB_RETRYCANCEL, [&](int a) { answers.push_back(a); });
    // The answer arrives only on the next turn, as IDCANCEL.
    desktop->PressCloseBox(*main);
    app->Turn();
    EXPECT_EQ(answers, (std::vector<int>{IDRETRY, IDCANCEL}));
    EXPECT_FALSE(app->InModalBox());
    DeallocateHWnd(wnd);
}

// Escape answers IDCANCEL where a Cancel button exists, the only button for MB_OK, and 0 for
// button sets without Cancel; the default is the MB_DEFBUTTONn button, the first when none is
// given, so MB_OKCANCEL | MB_DEFBUTTON2 gives IDCANCEL.
TEST(MessageBoxButtons, EscAnswersCancelOrTheOnlyButtonAndTheDefaultIsTheOneAskedFor) {
    const struct {
        unsigned flags;
        int escape;
        int defaultAnswer;
    } cases[] = {{MB_OK, IDOK, IDOK},
                 {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, IDCANCEL},
                 {MB_ABORTRETRYIGNORE, 0, IDABORT},
                 {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, IDCANCEL},
                 {MB_YESNO | MB_DEFBUTTON2, 0, IDNO},
                 {MB_RETRYCANCEL, IDCANCEL, IDRETRY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(EscapeAnswer(c.flags), c.escape);
        EXPECT_EQ(DefaultAnswer(c.flags), c.defaultAnswer);
    }
    EXPECT_STREQ(MessageBoxButtonCaption(IDRETRY), "&Retry");
    EXPECT_STREQ(MessageBoxButtonCaption(IDCANCEL), "Cancel");
}

// An alClient main window ignores its bounds and fills the work area, following changes to it;
// while maximised it keeps its place as the window manager set it, and on restore it fills the new
// work area.
TEST_F(FormsTest, AWindowAlignedToTheClientAreaFillsTheWorkAreaUnlessMaximised) {
    Window* main = app->CreateForm<Window>();
    main->SetAlign(alClient);
    main->SetBounds(318, 99, 873, 730);
    main->Show();
    EXPECT_EQ(main->BoundsRect(), (TRect{0, 0, 1024, 768}));
    desktop->SetWorkArea({0, 0, 1024, 728});  // a panel along the bottom
    EXPECT_EQ(main->BoundsRect(), (TRect{0, 0, 1024, 728}));
    main->StateChangedBySystem(wsMaximized);
    main->SetBounds(0, 0, 1024, 728);
    desktop->SetWorkArea({0, 40, 1024, 768});  // the window manager keeps a maximised window's place itself
    EXPECT_EQ(main->BoundsRect(), (TRect{0, 0, 1024, 728}));
    main->StateChangedBySystem(wsNormal);
    EXPECT_EQ(main->BoundsRect(), (TRect{0, 40, 1024, 768}));
}

// NormalBounds keeps the designed rectangle, 318,99 to 1191,829, through maximising, and restoring
// returns to it.
TEST_F(FormsTest, AMaximisedWindowsNormalBoundsAreThoseItReturnsTo) {
    Window* main = app->CreateForm<Window>();
    main->SetPosition(poDesigned);
    main->SetBounds(318, 99, 873, 730);
    EXPECT_EQ(main->NormalBounds(), (TRect{318, 99, 318 + 873, 99 + 730}));
    main->SetWindowState(wsMaximized);
    main->Show();
    EXPECT_EQ(main->BoundsRect(), (TRect{0, 0, 1024, 768}));
    EXPECT_EQ(main->NormalBounds(), (TRect{318, 99, 318 + 873, 99 + 730}));
    main->SetWindowState(wsNormal);
    EXPECT_EQ(main->BoundsRect(), main->NormalBounds());
}

// Posted messages wait for ProcessMessages; a hidden target still receives its message, while a
// freed target's message is dropped.
TEST_F(FormsTest, PostedMessagesWaitForTheLoopAndDieWithTheirTarget) {
    Window* w = NewWindow("W", {0, 0, 300, 200});
    auto* a = new Spot(w);
    a->SetName("A");
    auto* b = new Spot(w);
    b->SetName("B");
    app->PostMessage(a, CM_MOUSEENTER);
    app->PostMessage(b, CM_MOUSEENTER);
    EXPECT_TRUE(g_log.empty());  // nothing runs before the loop does
    a->Hide();                   // a hidden control still gets its message
    b->Free();
    app->ProcessMessages();
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter A"}));
}

// The loops a window system runs inside its own dispatch, and what the user does meanwhile.
struct PlatformLoop {
    const char* name;
    // Runs once before the loop starts, when set.
    std::function<void(TForm& main)> before;
    // Called during the loop with the milliseconds since it began.
    std::function<void(TForm& main, int64_t elapsed)> during;
};

// For each kind of loop: the leave posted beforehand arrives within the first 50 ms, ten ticks
// come in 1000 ms, and the first tick's posted enter and shown window take effect, activating and
// painting Later once, while the idle handler waits for the program's own loop.
TEST_F(FormsTest, InsideTheWindowSystemsOwnLoopsTimersPostedMessagesAndFirstPaintsGoOn) {
    const PlatformLoop loops[] = {
        {"menu held open", [](TForm& main) { main.Handle()->OpenMenu(0); }, {}},
        {"caption dragged",
         {},
         [this](TForm& main, int64_t elapsed) {
             // One pixel per 10 ms on each axis: at 500 ms the window sits at (150,100).
             const int by = static_cast<int>(elapsed / 10);
             app->FormGeometryChanged(main, Bounds(100 + by, 50 + by, main.Width(), main.Height()), main.Frame());
         }},
        {"scroll thumb held", {}, {}},
    };
    for (const PlatformLoop& loop : loops) {
        SCOPED_TRACE(loop.name);
        g_log.clear();
        desktop->SetMapDelay(40);
        Window* main = NewWindow("Main", {100, 50, 400, 300});
        auto* spot = NewControl<Spot>(main, main, "S", {0, 0, 50, 50});
        auto* menu = new TMainMenu(main);
        auto* group = new TMenuItem(menu);
        group->SetCaption("&File");
        menu->Items()->Add(group);
        main->SetMenu(menu);
        main->Show();
        desktop->Advance(100);
        Window* later = NewWindow("Later", {600, 50, 800, 150});
        const int paintsBefore =
            desktop->PaintCount(*later);  // the desktop counts by address: an earlier row's window may have had it
        int ticks = 0, idles = 0;
        app->OnIdle = TIdleEvent([&](TObject*, bool&) { ++idles; }, nullptr);
        const HWND timer = AllocateHWnd([&](TMessage& m) {
            if (m.Msg != WM_TIMER) return;
            // The first tick posts a message and shows a window, as the help window's first tick does.
            if (++ticks == 1) {
                app->PostMessage(spot, CM_MOUSEENTER);
                later->Show();
            }
        });
        SetTimer(timer, 1, 100);
        app->PostMessage(spot, CM_MOUSELEAVE);  // posted just before the loop took over
        // Cleared again after setup, so the log holds only what happens inside the loop.
        g_log.clear();

        if (loop.before) loop.before(*main);
        int64_t elapsed = 0;
        // Adds the time of earlier calls, so the during step sees the time since the first run
        // began.
        auto run = [&](int64_t ms) {
            desktop->RunPlatformLoop(ms, [&](int64_t more) {
                if (loop.during) loop.during(*main, elapsed + more);
            });
            elapsed += ms;
        };
        run(50);
        EXPECT_EQ(g_log, (std::vector<std::string>{"leave S"}));  // at once, not with the next tick
        run(950);

        // 1000 ms at a 100 ms period.
        EXPECT_EQ(ticks, 10);
        EXPECT_EQ(g_log, (std::vector<std::string>{"leave S", "Main inactive", "Later active", "enter S"}));
        EXPECT_EQ(desktop->PaintCount(*later), paintsBefore + 1);
        EXPECT_EQ(idles, 0);  // the idle handler waits for the program's own loop
        desktop->RunIdle();
        EXPECT_EQ(idles, 1);
        DeallocateHWnd(timer);
        // Resets the idle handler and frees both windows so the next row starts from an empty
        // desktop.
        app->OnIdle = {};
        main->Free();
        later->Free();
    }
}

// DispatchDue called from inside the timer handler does not deliver the message posted there; it
// arrives after the handler returns.
TEST_F(FormsTest, DueWorkDispatchedFromInsideItsOwnDispatchWaitsForItToEnd) {
    Window* w = NewWindow("W", {0, 0, 300, 200});
    auto* spot = NewControl<Spot>(w, w, "S", {0, 0, 50, 50});
    const HWND wnd = AllocateHWnd([&](TMessage& m) {
        if (m.Msg != WM_TIMER) return;
        g_log.push_back("tick");
        app->PostMessage(spot, CM_MOUSEENTER);
        app->DispatchDue();  // a loop of the platform's inside the handler: the message waits
        g_log.push_back("tick done");
    });
    SetTimer(wnd, 1, 100);
    desktop->RunPlatformLoop(100);
    EXPECT_EQ(g_log, (std::vector<std::string>{"tick", "tick done", "enter S"}));
    DeallocateHWnd(wnd);
}

// A taken tick stays pending until TickDone: taking at 1000, ten periods late, yields one tick and
// no catch-up, and nothing more comes at 5000 before TickDone.
TEST(TimerTable, ATimerHasAtMostOneTickPendingAndMissedTicksAreNotMadeUp) {
    TTimerTable table;
    HWND wnd = table.AllocateHWnd([](TMessage&) {});
    ASSERT_EQ(table.SetTimer(wnd, 1, 100, 0), 1u);
    EXPECT_TRUE(table.TakeDue(99).empty());
    EXPECT_EQ(table.TakeDue(1000).size(), 1u);  // ten periods late: one tick
    EXPECT_TRUE(table.TakeDue(5000).empty());   // still pending: no second one
    table.TickDone(wnd, 1);
    EXPECT_EQ(table.NextDue(), std::optional<int64_t>(1000));
    EXPECT_EQ(table.TakeDue(1000).size(), 1u);
    TMessage m{WM_TIMER, 1, 0, 0};
    // Delivery to a window the table never allocated returns false.
    EXPECT_FALSE(table.Deliver(wnd + 1, m));  // no such window
}

// A strip reduces only the monitor it overlaps, from its own side: the top bar across both
// monitors takes 24 rows from each, the left dock only touches the first, and a strip covering the
// whole monitor is ignored.
TEST(WorkArea, EachMonitorLosesOnlyTheStripsThatReachIntoItFromTheirSide) {
    // Two monitors of 1280 x 800 side by side, as the window system lays them out.
    const TRect first{0, 0, 1280, 800}, second{1280, 0, 2560, 800};
    const ReservedStrip bottomPanelOnSecond{ReservedStrip::Bottom, {1280, 760, 2560, 800}};
    const ReservedStrip leftDockOnFirst{ReservedStrip::Left, {0, 100, 48, 700}};
    const ReservedStrip topBarAcrossBoth{ReservedStrip::Top, {0, 0, 2560, 24}};
    const ReservedStrip rightDockWhole{ReservedStrip::Right, {2500, 0, 2560, 800}};
    const struct {
        TRect monitor;
        std::vector<ReservedStrip> strips;
        TRect work;
    } cases[] = {
        {first, {}, first},
        {first, {bottomPanelOnSecond}, first},
        {second, {bottomPanelOnSecond}, {1280, 0, 2560, 760}},
        {first, {leftDockOnFirst, topBarAcrossBoth}, {48, 24, 1280, 800}},
        {second, {leftDockOnFirst, topBarAcrossBoth, rightDockWhole, bottomPanelOnSecond}, {1280, 24, 2500, 760}},
        // A strip claiming the whole monitor leaves it as it is rather than with no room for a window.
        {second, {{ReservedStrip::Left, {0, 0, 2600, 800}}}, second},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkAreaOf(c.monitor, c.strips), c.work) << c.monitor.left << " " << c.strips.size();
}
