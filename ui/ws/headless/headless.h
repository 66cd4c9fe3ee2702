// A simulated desktop: windows that keep only what they show, a cursor, a virtual clock and scripted
// message boxes. Tests drive it exactly as a user would drive a real desktop.
// Its window manager places, maximises, restores and activates windows when the program or the user asks,
// and reports each change back as a real one does: as events the program takes the next time it asks
// for them, so that a report may arrive after the program has asked for something else.
#pragma once

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/forms.h"
#include "ui/core/widgetset.h"
#include "ui/ws/headless/headlesspictures.h"

namespace ui::headless {

struct ShownMessageBox {
    std::string text, caption;
    unsigned flags;
    int answer;
    const TForm* owner;
};

// Text of fixed, font-proportional metrics that draws nothing: layouts stay the same on every machine.
class HeadlessText : public TextService {
public:
    void DrawText(TCanvas&, const TRect&, const std::string&, const TFont&, unsigned) override {}
    int TextHeight(const TFont& font) override { return (std::abs(font.Height) * 6 + 2) / 5; }
    int TextWidth(const TFont& font, const std::string& text) override {
        return static_cast<int>(text.size()) * (std::abs(font.Height) * 11 + 10) / 20;
    }
};

class HeadlessWidgetSet : public WidgetSet {
public:
    // Frames of the simulated window manager, per border style (caption included in `top`).
    static constexpr int kMenuBarHeight = 20;
    static FrameMetrics FrameFor(TBorderStyle style);

    explicit HeadlessWidgetSet(TPoint screenSize = {1024, 768}) : screen_(screenSize) {}

    // WidgetSet
    std::unique_ptr<WindowHandle> CreateHandle(TWinControl& control) override;
    TPoint CursorPos() override { return cursor_; }
    TPoint ScreenSize() override { return screen_; }
    FrameMetrics DefaultFrame(const TForm& form) override;
    std::unique_ptr<ModalBox> ShowMessageBox(TForm* owner, const std::string& text, const std::string& caption,
                                             unsigned flags) override;
    // The monitor showing most of `r` (the first when none does).
    Monitor MonitorOf(const TRect& r) override;
    TextService* Text() override { return &text_; }
    HeadlessPictures* Pictures() override { return &pictures_; }
    int64_t NowMs() override { return now_; }
    // Delivers the window manager's reports that were waiting when it was called; those they cause wait for
    // the next call.
    void ProcessEvents() override;
    void Flush() override;
    bool PaintPending() override;
    void WaitForEvents(int64_t wakeAtMs) override;
    void WakeAt(int64_t atMs) override { wakeAt_ = atMs; }
    bool RunsTheLoop() const override { return runsTheLoop_; }

    // The desktop, as the tests use it.
    void SetScreenSize(TPoint size) { screen_ = size; }
    // A desktop panel takes part of the screen (an empty rectangle: none does).
    void SetWorkArea(const TRect& area);
    // Several monitors side by side instead of the one screen (the first is the primary one).
    void SetMonitors(std::vector<Monitor> monitors) { monitors_ = std::move(monitors); }
    // The window manager puts a window on screen this long after it is shown (at once by default); the
    // window's first paint waits for that.
    void SetMapDelay(int64_t ms) { mapDelay_ = ms; }
    TForm* FormAt(TPoint screen) const;
    void MoveCursor(TPoint screen);
    // Moves the cursor to `screen` and presses the left button there.
    void Press(TPoint screen);
    // Lets the left button go at `screen`, dragging the cursor there first when it is elsewhere.
    void Release(TPoint screen);
    void Click(TPoint screen);
    // True when the core took the key; a native control with the focus would have it otherwise.
    bool PressKey(TForm& form, Key key);
    // A key with modifiers: kKeyCtrl | KeyCode(Key::Tab), kKeyAlt | 'O'.
    bool PressKey(TForm& form, int key);
    void PressCloseBox(TForm& form);
    // The user moves or resizes a window, or maximises, minimises or restores it with its caption buttons;
    // the program hears of it with the window manager's next reports.
    void MoveWindow(TForm& form, const TRect& outer);
    void ChangeWindowState(TForm& form, TWindowState state);
    // The window manager's view: where it has put a window, how it shows it, which one it has activated,
    // and whether reports still wait for the program.
    TRect PlacedAt(const TForm& form) const;
    TWindowState ShownState(const TForm& form) const;
    TForm* ActiveWindow() const { return active_; }
    bool ReportsPending() const { return !reports_.empty(); }
    // Chooses a menu entry by captions, e.g. {"&File", "&Exit"}, through the menu bar as shown; false when
    // it shows none such or shows it disabled.
    bool ChooseMenu(TForm& form, const std::vector<std::string>& path);
    // Advances the virtual clock, delivering each tick at its due time.
    void Advance(int64_t ms);
    // Runs the message loop until nothing is pending, then the idle event once.
    void RunIdle();
    // A loop of the window system's own runs for `ms` (a menu held open, a caption dragged, a scroll bar's
    // thumb held): the clock advances, windows that come on screen are painted, and the program runs only
    // when it asked to be woken, as such a loop dispatches only what the program arranged with it. No
    // input reaches the program and its idle handler does not run. `during` runs at each step the loop
    // takes (the user dragging on), with the time that has passed.
    void RunPlatformLoop(int64_t ms, const std::function<void(int64_t elapsed)>& during = {});
    // Answers for the next message boxes, in order; without one, the default button answers.
    void AnswerNextBoxes(std::vector<int> answers) { answers_.assign(answers.begin(), answers.end()); }
    // As a browser: the desktop runs the loop, and a box stays up, its answer to come, until AnswerBox.
    void SetRunsTheLoop(bool runs) { runsTheLoop_ = runs; }
    // The user answers the latest box still up, and the program takes its turn, as after any event.
    void AnswerBox(int answer);
    const std::vector<ShownMessageBox>& Boxes() const { return boxes_; }
    // The drop-down menus opened by access keys: the form and the index of the group in its menu bar.
    const std::vector<std::pair<const TForm*, int>>& OpenedMenus() const { return openedMenus_; }
    // Runs while a box is on screen, before it is answered (time may pass there, as for a user).
    std::function<void()> WhileBoxShown;
    // How often the desktop has had a windowed control painted onto its window.
    int PaintCount(const TWinControl& c) const;
    // What a control's client area shows on its window (black where nothing is on screen).
    TBitmap Pixels(TControl& c);

private:
    friend class HeadlessHandle;
    // What the window system keeps of a form's window.
    struct Window {
        TBitmap surface;     // the client area as it shows on screen
        TRect exposed;       // what must be painted there before it shows (client coordinates)
        int64_t mapAt = -1;  // when the window manager puts it on screen; -1 while it is hidden
        TRect placed;        // the outer rectangle the window manager gave it
        FrameMetrics frame;  // the frame it drew around it
        TWindowState state = wsNormal;
        TRect restored;  // where a maximised window goes back to
    };
    // A change the window manager made, waiting for the program to take it.
    struct Report {
        const TWinControl* about;
        std::function<void()> deliver;
        uint64_t number;  // in the order the window manager made them
    };
    // `rect` of a control's client area must be painted again where it shows.
    void Expose(TWinControl& control, const TRect& rect);
    void Compose(TWinControl& control, const TPixels& surface, TPoint origin, const TRect& area);
    // What the window manager does, each reported as it does it.
    // The program asks for a place; the window manager puts the window there, or keeps a maximised one.
    void Place(TForm& form, const TRect& outer);
    void Put(TForm& form, const TRect& at);
    void ShowState(TForm& form, TWindowState state);
    void ActivateWindow(TForm* form);
    void Tell(const TWinControl& about, std::function<void()> deliver);

    TPoint screen_;
    TRect workArea_;
    std::vector<Monitor> monitors_;
    TPoint cursor_{-1, -1};
    int64_t now_ = 0;
    std::deque<int> answers_;
    std::vector<ShownMessageBox> boxes_;
    std::vector<std::pair<const TForm*, int>> openedMenus_;
    std::map<const TWinControl*, int> paints_;
    std::map<const TForm*, Window> windows_;
    int64_t mapDelay_ = 0;
    int64_t wakeAt_ = -1;  // when the program asked to be woken; negative: it did not
    TForm* active_ = nullptr;
    std::deque<Report> reports_;
    uint64_t reportsMade_ = 0;
    int boxesUp_ = 0;  // a box up holds the activation: clicks elsewhere do not take it
    bool runsTheLoop_ = false;
    std::vector<std::shared_ptr<int>> unanswered_;  // where the loop is the desktop's: the boxes up, latest last
    HeadlessText text_;
    HeadlessPictures pictures_;
};

}  // namespace ui::headless
