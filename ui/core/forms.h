// Top-level windows (forms), the screen and the application object.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/controls.h"
#include "ui/core/menubar.h"
#include "ui/core/menus.h"
#include "ui/core/timers.h"
#include "ui/core/widgetset.h"

namespace ui {

enum TBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TFormStyle : uint8_t { fsNormal, fsStayOnTop };
enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TPosition : uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poMainFormCenter
};
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
// The buttons of a window's caption: the close box (with the system menu), minimise and maximise.
enum TBorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = uint8_t;
using TCloseEvent = TEvent<void(TObject* sender, TCloseAction& action)>;

class TForm : public TWinControl {
    UI_CLASS(TForm, TWinControl)
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    bool SelfPainted() const override { return true; }
    // Width and Height are the outer size; the client area excludes frame, caption and menu bar.
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    TPoint ClientOrigin() const override;
    const FrameMetrics& Frame() const { return frame_; }

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    // As asked for; CaptionButtons says which the caption shows.
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    // Tool windows and dialogs carry only the close box, whatever is asked for, and a window without a
    // border carries none.
    TBorderIcons CaptionButtons() const;
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);
    // The window system maximised, minimised or restored the window: recorded, not sent back.
    void StateChangedBySystem(TWindowState s);
    // The window system moved, resized or framed the window: recorded, not sent back, since a report
    // that arrives after the program placed the window anew would otherwise take it back there.
    void BoundsChangedBySystem(const TRect& outer, const FrameMetrics& frame);
    // Where the window stands when neither maximised nor minimised: its bounds, or those it returns to.
    TRect NormalBounds() const;
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool on) { autoScroll_ = on; }
    // The density a description was laid out at; kept as read, since nothing is rescaled.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int v) { textHeight_ = v; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    // The menu as the window's menu bar shows it, which every widgetset builds from.
    MenuBarDescription MenuBar() const { return DescribeMenuBar(menu_); }
    // A menu without a visible group shows no menu bar, and its frame counts none.
    bool HasMenuBar() const { return !MenuBar().empty(); }
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c);

    TNotifyEvent OnCreate, OnActivate, OnDeactivate;
    TCloseEvent OnClose;

    void Show();
    void Close();
    // Activates the window and focuses its active control.
    void SetFocus();
    bool Active() const;
    // Runs OnCreate; the description reader calls it once the window is complete.
    void DoCreate();
    // Fits the client area to the bounding box of the visible controls, moving them to the top-left corner.
    void FitToControls();

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool v) override;
    void WndProc(TMessage& m) override;
    AccessibleInfo Accessible() const override;

protected:
    void ComponentRemoved(TComponent* c) override;
    void BeforeDestruction() override;
    void ConfigureHandle() override;
    void PlaceHandle() override;
    // A form draws nothing of its own; one that does says so in PaintsOnlyColor too.
    void Paint() override {}
    bool PaintsOnlyColor() const override { return true; }

private:
    friend class TApplication;
    void SetFrame(const FrameMetrics& f);
    // The menu changed: the widgetset rebuilds the menu bar, and the frame follows it appearing or going.
    void MenuChanged();
    void PlaceForShow();
    // A form aligned to the client area fills the screen's work area unless maximised or minimised.
    void AlignToWorkArea();
    // Moves the keyboard focus to the active control (or the first focusable one), raising OnEnter on a change.
    void FocusActive();
    TWinControl* FirstFocusable(TWinControl& within) const;

    FrameMetrics frame_;
    TBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TFormStyle formStyle_ = fsNormal;
    TWindowState windowState_ = wsNormal;
    TPosition position_ = poDefaultPosOnly;
    bool autoScroll_ = true;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    bool shownOnce_ = false;
    TMainMenu* menu_ = nullptr;
    bool menuBarShown_ = false;  // what the frame counts
    TWinControl* activeControl_ = nullptr;
    TWinControl* entered_ = nullptr;       // the control that last received OnEnter in this form
    TRect normalBounds_;                   // to return to from the maximised state
    std::optional<TRect> reportedBounds_;  // while the core takes in where the window system put the window
};

class TScreen {
public:
    int Width() const;
    int Height() const;
    // The monitor of the main window (of the screen's origin before there is one): the program's other
    // windows open there, inside its work area.
    Monitor MainMonitor() const;
    // The application's forms in order of creation.
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TForm* Forms(int i) const { return forms_.at(static_cast<size_t>(i)); }
    TForm* ActiveForm() const;
    // Visible forms from the top of the stacking order down.
    std::vector<TForm*> StackingOrder() const;

private:
    friend class TForm;
    friend class TApplication;
    void Raise(TForm* f);
    std::vector<TForm*> forms_;
    std::vector<TForm*> stacking_;  // front first
    int cascade_ = 0;               // windows placed at the default position so far
};

using TIdleEvent = TEvent<void(TObject* sender, bool& done)>;

class TApplication : public TComponent, public WidgetSetEvents {
    UI_CLASS(TApplication, TComponent)
public:
    explicit TApplication(std::unique_ptr<WidgetSet> widgetSet);
    ~TApplication() override;

    WidgetSet& WS() { return *ws_; }
    TScreen& Screen() { return screen_; }
    TTimerTable& Timers() { return timers_; }
    TForm* MainForm() const { return mainForm_; }
    // The first form created becomes the main form.
    template <class T> T* CreateForm() {
        T* form = new T(this);
        if (!mainForm_) mainForm_ = form;
        return form;
    }
    std::string Title;
    TIdleEvent OnIdle;

    // Shows the main form and processes messages until the main form closes.
    void Run();
    // Run in the platform's hands, where the platform runs the loop (a browser): Start shows the main form,
    // and the platform calls Turn whenever it has delivered events, which dispatches what is pending and
    // then runs the idle event as the loop does.
    void Start();
    void Turn();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Dispatches everything pending (window-system events, posted messages, due timers, paints) without blocking.
    void ProcessMessages();
    // Runs the idle event as the message loop does once the queue is empty.
    void Idle();
    void PostMessage(TControl* target, unsigned msg, WPARAM w = 0, LPARAM l = 0);
    void PostMessage(HWND target, unsigned msg, WPARAM w = 0, LPARAM l = 0);

    // Shows the error's text in a message box; the program carries on, `answered` once the box is answered.
    void HandleException(TObject* sender, const std::exception& e, std::function<void()> answered = {});
    // Inside a catch block: reports the exception being handled, whatever its type.
    void HandleCurrentException(TObject* sender, std::function<void()> answered = {});
    // Shows a message box; `answered` gets the button pressed. While the box is up, timers, posted messages
    // and paints go on, as in the platform's modal loop; the idle event waits. The program's windows take
    // no input then, except the main window's close box where the window system leaves it working
    // (Windows disables the window under the box), which ends the program (the box answers as
    // DismissAnswer says). Where the program may block (not WidgetSet::RunsTheLoop), this returns once the box
    // is answered, `answered` called by then; where the platform runs the loop (a browser), it returns at
    // once and `answered` is called when the user answers.
    void MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                    std::function<void(int answer)> answered = {});
    // Runs `wait`, which puts up a dialog of the platform's and returns with the user's answer (a file or a
    // print dialog), under a message box's rules: the program's windows take no input, and the due work
    // that the dialog's own loop dispatches (WidgetSet::WakeAt) runs.
    void RunModal(const std::function<void()>& wait);
    bool InModalBox() const { return !boxes_.empty() || modalDialogs_ > 0; }
    // The window a message box belongs to: the active one, else the main one; nullptr when that is hidden.
    TForm* MessageBoxOwner() const;

    TForm* ActiveForm() const { return activeForm_; }
    // Makes `form` the active window, sending WM_ACTIVATE to the form losing and the form gaining it.
    void ActivateForm(TForm* form);
    TWinControl* FocusedControl() const { return focused_; }
    // `byKeyboard`: the user moved the focus with the keyboard (Tab), so the control shows where it is.
    void FocusControl(TWinControl* control, bool byKeyboard = false);
    TControl* MouseControl() const { return mouseControl_; }

    // WidgetSetEvents
    void MouseMove(TPoint screen, TForm* under) override;
    void MouseDown(TPoint screen, TForm* under) override;
    void MouseUp(TPoint screen, TForm* under) override;
    void ControlClicked(TControl& control) override;
    void MenuItemChosen(TMenuItem& item) override;
    // The action runs once the request has returned, so the client that asked is not held while it does (a
    // popup opens, a failure's box waits for its answer), and only while the control still names it, shows
    // and is enabled, and no message box is up.
    void AccessibleActionRequested(TControl& control) override;
    void ControlFocused(TWinControl& control) override;
    void PageChosen(TWinControl& control, int index) override;
    bool KeyPressed(TForm& form, int key) override;
    void FormGeometryChanged(TForm& form, const TRect& outer, const FrameMetrics& frame) override;
    void FormActivated(TForm& form) override;
    void FormDeactivated(TForm& form) override;
    void CloseRequested(TForm& form) override;
    void FormStateChanged(TForm& form, TWindowState state) override;
    void WorkAreaChanged() override;
    const TBitmap* PaintedBacking(TWinControl& control, double scale) override;
    void PaintControl(TWinControl& control, const TPixels& surface, TPoint origin, const TRect& rect,
                      double scale) override;
    void DispatchDue() override;

    // Paints again what is invalid in the backing bitmaps of a window's controls (errors go to the report).
    void UpdateBackings(TForm& form);

    // A control was hidden or moved to another parent: it no longer has the mouse or the focus.
    void ControlLeaving(TControl* c);
    // Called by controls as they go, so that no reference to them outlives them.
    void ControlDestroyed(TControl* c);
    void FormCreated(TForm* f);
    void FormDestroyed(TForm* f);
    void FormHidden(TForm* f);

private:
    struct Posted {
        TControl* control;
        HWND window;
        TMessage msg;
    };
    bool DispatchOne();
    // Dispatches the posted messages and due timers, paints what they made invalid and tells the widgetset
    // when there is work next.
    void DispatchQueued();
    // Tells the widgetset when the core next has work: at once while messages are queued, else when the
    // next timer is due.
    void ScheduleWake();
    void DispatchWithReport(TObject* sender, const std::function<void()>& fn);
    TControl* ControlUnder(TPoint screen, TForm* under) const;
    void UpdateMouseControl(TPoint screen, TForm* under);
    // Makes `form` (or none) the active one, with the activation events; the widgetset is told unless it is
    // the one that reported the change.
    void SwitchActiveForm(TForm* form, bool tellWidgetSet);
    // Moves the keyboard focus and tells the control that loses it and the one that gets it.
    void SetFocused(TWinControl* control, bool byKeyboard);
    // The form's own keys, once the focused control and those around it have left the key; true when one
    // of them acted.
    bool FormKey(TForm& form, int key);
    // The entry of the form's own menu bar whose shortcut is `key`, chosen as from the menu, when it and its
    // group are shown and enabled.
    bool ChooseMenuByShortCut(TForm& form, int key);
    // Alt and a letter in a window without a menu bar open the main window's menu of that access key.
    bool OpenMainMenuByKey(int key);
    // Takes down the boxes answered, and all of them once the program ends, and calls their `answered`.
    void SettleAnsweredBoxes();
    struct ShownBox;
    bool BoxUp(const ShownBox* box) const;

    std::unique_ptr<WidgetSet> ws_;
    TScreen screen_;
    TTimerTable timers_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    TWinControl* focused_ = nullptr;
    TControl* mouseControl_ = nullptr;
    TControl* pressed_ = nullptr;
    std::deque<Posted> queue_;
    bool terminated_ = false;
    struct ShownBox {
        std::unique_ptr<ModalBox> box;  // null while it is being shown
        unsigned flags;
        std::function<void(int)> answered;
    };
    std::vector<std::unique_ptr<ShownBox>> boxes_;  // the message boxes up, the latest last
    int modalDialogs_ = 0;                          // the platform's dialogs up (RunModal)
    bool dispatchingDue_ = false;
};

// The application object of this process (or of the running test).
TApplication* Application();
// The cursor position in screen coordinates.
TPoint GetCursorPos();

}  // namespace ui
