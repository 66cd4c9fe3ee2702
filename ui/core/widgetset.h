// The wall between the component model and a windowing system.
// Outbound: WidgetSet and WindowHandle (do-nothing defaults where harmless).
// Inbound: WidgetSetEvents, implemented once by the core, so that every rule is computed in one place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/core/graphics.h"
#include "ui/core/types.h"

namespace ui {

class TControl;
class TWinControl;
class TForm;
class TMenuItem;
class PictureService;
enum TWindowState : uint8_t;

// Border widths of a form: caption and menu bar are part of `top`.
struct FrameMetrics {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const FrameMetrics&) const = default;
};

// One monitor of the desktop in screen coordinates: all of it, and the part that panels and docks leave.
struct Monitor {
    TRect bounds, workArea;
};

class WindowHandle {
public:
    virtual ~WindowHandle() = default;
    // Forms: outer rectangle in screen coordinates. Other controls: rectangle in the parent's client coordinates.
    virtual void SetBounds(const TRect&) {}
    virtual void SetVisible(bool) {}
    virtual void SetText(const std::string&) {}
    virtual void SetEnabled(bool) {}
    // Own client coordinates.
    virtual void Invalidate(const TRect&) {}
    // `byKeyboard`: the user moved the focus with the keyboard, so the control shows the focus ring.
    virtual void SetFocus(bool /*byKeyboard*/) {}
    virtual void BringToFront() {}
    // Forms: border style, stay-on-top, minimum size or window state changed.
    virtual void StyleChanged() {}
    // Forms: the menu bar (TForm::MenuBar) changed: its entries, captions, states or check marks.
    virtual void MenuChanged() {}
    // Forms: the program activates the window.
    virtual void Activate() {}
    // Forms: opens the drop-down of group `index` of TForm::MenuBar, as its access key does.
    virtual void OpenMenu(int /*index*/) {}
    // Native controls: what they show (lines, document, panels, pages, button role) changed.
    virtual void ContentChanged() {}
};

// A message box on screen, taken away when destroyed. While it is up the core keeps dispatching
// timers, posted messages and paints, and the program's windows take no input.
class ModalBox {
public:
    virtual ~ModalBox() = default;
    // The button pressed (IDOK, IDCANCEL, ...), kBoxDismissed when the box went away unanswered, or 0
    // while the box is still up.
    virtual int Answer() const = 0;
    static constexpr int kBoxDismissed = -1;
};

// A box whose answer is settled by the time it is shown: a scripted one, or a system box that ran its
// own modal loop.
class AnsweredBox : public ModalBox {
public:
    explicit AnsweredBox(int answer) : answer_(answer) {}
    int Answer() const override { return answer_; }

private:
    int answer_;
};

class WidgetSetEvents {
public:
    virtual ~WidgetSetEvents() = default;
    // `under` is our form beneath the cursor, or nullptr when the cursor is over none of our windows.
    virtual void MouseMove(TPoint screen, TForm* under) = 0;
    virtual void MouseDown(TPoint screen, TForm* under) = 0;
    virtual void MouseUp(TPoint screen, TForm* under) = 0;
    // A native control (a button) was clicked by the user.
    virtual void ControlClicked(TControl& control) = 0;
    // The user chose a menu entry.
    virtual void MenuItemChosen(TMenuItem& item) = 0;
    // Assistive technology asked `control` for the default action its description names (accessible.h).
    virtual void AccessibleActionRequested(TControl& control) = 0;
    // The user moved the keyboard focus into a native control (by clicking it).
    virtual void ControlFocused(TWinControl& control) = 0;
    // The user chose page `index` of a tab control.
    virtual void PageChosen(TWinControl& control, int index) = 0;
    // Keys the native controls leave reach the form: Enter, Escape, Tab, Shift+Tab, the arrows, Space,
    // Ctrl+Tab, and Alt with a letter or an arrow (Key numbers with kKey* modifiers). The keys of
    // OfferedBeforeNativeControls come before the focused native control has them, and it has them only
    // when this returns false. True when the core acted on the key.
    virtual bool KeyPressed(TForm& form, int key) = 0;
    // Outer rectangle in screen coordinates, and the frame around the client area.
    virtual void FormGeometryChanged(TForm& form, const TRect& outer, const FrameMetrics& frame) = 0;
    virtual void FormActivated(TForm& form) = 0;
    virtual void FormDeactivated(TForm& form) = 0;
    virtual void CloseRequested(TForm& form) = 0;
    // The window system changed its state (the user maximised or restored a window).
    virtual void FormStateChanged(TForm& form, TWindowState state) = 0;
    // The screen or its usable part changed size.
    virtual void WorkAreaChanged() = 0;
    // Paints `rect` (own client coordinates) of a self-painted control onto the window system's `surface`,
    // on which the control's client area begins at `origin`.
    // On a scaled screen `surface` and `origin` are in device pixels, `scale` of them to a unit of `rect`.
    virtual void PaintControl(TWinControl& control, const TPixels& surface, TPoint origin, const TRect& rect,
                              double scale) = 0;
    // The backing bitmap of a control that keeps one, what is invalid in it painted again at `scale`
    // (TWinControl::UpdatedBacking), for the window system to copy from; nullptr for a control that keeps
    // none, or when its painting failed (and was reported).
    virtual const TBitmap* PaintedBacking(TWinControl& control, double scale) = 0;
    // The time the core asked for (WidgetSet::WakeAt) has come: dispatches the due timers and posted
    // messages and paints what they made invalid; never input, never the idle handler. Safe to call from
    // any loop the platform runs; a call from inside its own dispatch does nothing.
    virtual void DispatchDue() = 0;
};

// Keys by the platform's virtual-key numbers (letters by their capitals); BackTab is Shift+Tab.
enum class Key {
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    BackTab = 0x109
};
// Modifiers or-ed into a key number: Ctrl+Tab, Alt+Left, Alt+O.
constexpr int kKeyShift = 0x10000, kKeyCtrl = 0x20000, kKeyAlt = 0x40000;
constexpr int KeyCode(Key k) { return static_cast<int>(k); }

// The keys a window's menu entries may take wherever the focus is: Ctrl or Ctrl+Shift with a letter or a
// digit, and F1 to F12 alone or with Ctrl or Shift; never with Alt (Alt and a letter is an access key, and
// Ctrl+Alt is AltGr on many keyboards). A widgetset hands them to the core (KeyPressed) before the focused
// native control, which keeps its own (Ctrl+C, Ctrl+A) when no entry takes them.
constexpr bool OfferedBeforeNativeControls(int key) {
    const int plain = key & ~(kKeyShift | kKeyCtrl | kKeyAlt);
    if (key & kKeyAlt) return false;
    if (plain >= 0x70 && plain <= 0x7B) return true;  // F1 to F12
    const bool letterOrDigit = (plain >= 'A' && plain <= 'Z') || (plain >= '0' && plain <= '9');
    return letterOrDigit && (key & kKeyCtrl);
}

class WidgetSet {
public:
    virtual ~WidgetSet() = default;
    virtual std::unique_ptr<WindowHandle> CreateHandle(TWinControl& control) = 0;
    virtual TPoint CursorPos() = 0;
    virtual TPoint ScreenSize() = 0;
    // Frame of a form with the given style before the window system has framed it.
    virtual FrameMetrics DefaultFrame(const TForm& form) = 0;
    // Puts up a message box over `owner` (nullptr: no window of the program is shown) and returns at once;
    // the core waits for its answer, or asks for it after each event where the platform runs the loop.
    virtual std::unique_ptr<ModalBox> ShowMessageBox(TForm* owner, const std::string& text, const std::string& caption,
                                                     unsigned flags) = 0;
    // The monitor that shows most of `r` (the nearest when none shows any of it); by default the one screen.
    virtual Monitor MonitorOf(const TRect& /*r*/) {
        const TPoint s = ScreenSize();
        return {{0, 0, s.x, s.y}, {0, 0, s.x, s.y}};
    }
    virtual TextService* Text() { return nullptr; }
    // The platform's file dialog, picture encoders and printers (picturefile.h); nullptr where it has none.
    virtual PictureService* Pictures() { return nullptr; }
    // What `control` gives assistive technology (accessible.h) has changed: its clients are told.
    virtual void AccessibleChanged(const TControl&) {}
    // Monotonic milliseconds, for timers.
    virtual int64_t NowMs() = 0;
    // Handles pending window-system events without blocking.
    virtual void ProcessEvents() {}
    // Runs once the queue is empty: a desktop without paint requests of its own paints here.
    virtual void Flush() {}
    // A window that was shown still waits for the window system to have it painted the first time.
    virtual bool PaintPending() { return false; }
    // Blocks until an event arrives or the time `wakeAtMs` (when >= 0) is reached.
    virtual void WaitForEvents(int64_t wakeAtMs) = 0;
    // The platform runs the loop and the program never blocks (a browser): it calls TApplication::Start and
    // Turn, and the core returns to it where it would wait (a message box's answer comes as an event).
    virtual bool RunsTheLoop() const { return false; }
    // The core next has work at `atMs` (NowMs() or earlier: at once; negative: none): a timer due or a
    // message posted. From then on, wherever the platform dispatches -- its own modal loops included (a
    // menu tracked, a caption dragged, a system dialog) -- the widgetset calls
    // WidgetSetEvents::DispatchDue once. Only the latest call counts.
    virtual void WakeAt(int64_t /*atMs*/) {}
    // Called once with the core's inbound sink.
    virtual void Attach(WidgetSetEvents* events) { events_ = events; }

protected:
    WidgetSetEvents* events_ = nullptr;
};

}  // namespace ui
