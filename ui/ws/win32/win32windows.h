// Forms as top-level windows and self-painted controls as child windows: they mirror the model, blit
// its bitmaps and report input to the core.
#pragma once

#include <string>
#include <vector>

#include "ui/core/forms.h"
#include "ui/core/menus.h"
#include "ui/core/utf16.h"
#include "ui/core/widgetset.h"
#include "ui/ws/win32/windowsapi.h"

namespace ui::win32 {

// The core's inbound sink, set once the widgetset is attached.
WidgetSetEvents*& Events();

// Inside a catch block: the exception goes to the program's error report, which shows it.
void ReportCurrentException() noexcept;

// Runs the work of a window procedure. An exception cannot cross the system's frames around it (the
// process would end without a word), so it goes to the error report here and the message answers `failed`.
template <class Work>::LRESULT Reported(Work work, ::LRESULT failed = 0) noexcept {
    try {
        return work();
    } catch (...) {
        ReportCurrentException();
        return failed;
    }
}

// Registers the window classes; once per process.
void RegisterWindowClasses();

// The window styles a form asks for; the frame metrics follow from them.
struct WindowStyle {
    DWORD style, exStyle;
};
WindowStyle StyleOf(const TForm& form);
// The frame around the client area of a window of this style (menu bar included in `top`), in device
// pixels at `scale` (at 1, the model's units).
FrameMetrics FrameOf(const WindowStyle& style, bool menu, double scale = 1.0);

// A window of ours; by default a child window placed in its parent's client area.
class Win32Handle : public WindowHandle {
public:
    ~Win32Handle() override;
    ::HWND Window() const { return window_; }
    void SetBounds(const TRect& r) override;
    void SetVisible(bool v) override;
    void SetText(const std::string& s) override;
    void SetEnabled(bool e) override;
    void Invalidate(const TRect& r) override;
    void SetFocus(bool byKeyboard) override;
    void BringToFront() override;
    // The window's monitor has another scale: the window is placed again at the new one.
    virtual void Rescale(const TWinControl& control);

protected:
    ::HWND window_ = nullptr;
};

class FormHandle : public Win32Handle {
public:
    explicit FormHandle(TForm& form);
    ~FormHandle() override;
    void SetBounds(const TRect& r) override;
    void SetVisible(bool v) override;
    void StyleChanged() override;
    void MenuChanged() override;
    void Activate() override;
    void OpenMenu(int index) override;
    // The menu entry of a WM_COMMAND id, or nullptr.
    TMenuItem* MenuItem(unsigned id) const;
    // Tells the core where the window stands, unless it is the core moving it.
    void ReportGeometry();
    // WM_DPICHANGED: the window moved to a monitor of another scale, or its monitor's scale changed.
    void DpiChanged(const RECT& suggested);
    // The size in device pixels at `scale` of the window whose outer size in the model is width x height.
    TPoint WindowSizeFor(int width, int height, double scale) const;

private:
    // The window rectangle in device pixels for the model's outer rectangle.
    TRect WindowRectFor(const TRect& r) const;
    // The frame around the client area as it stands, in device pixels.
    FrameMetrics DeviceFrame() const;
    TForm& form_;
    HMENU menu_ = nullptr;
    std::vector<TMenuItem*> menuItems_;  // by WM_COMMAND id - 1
    bool placing_ = false;
};

class PaintedHandle : public Win32Handle {
public:
    PaintedHandle(TWinControl& control, ::HWND parent);
};

// Places the windows of every control inside `parent` again, at their monitor's new scale.
void RescaleChildren(TWinControl& parent);

// The window children of `control` are placed in, or nullptr.
::HWND WindowOf(const TWinControl* control);

// The control a window of ours stands for, or nullptr.
TWinControl* ControlOf(::HWND window);

// Our form whose window is `window` or holds it, or nullptr.
TForm* FormOfWindow(::HWND window);
// Whether `window` is one of our self-painted controls (the native ones have keys of their own).
bool IsPaintedWindow(::HWND window);

// Tells the core where the mouse is on WM_MOUSEMOVE and WM_MOUSELEAVE of any window of ours; false for
// other messages.
bool ReportMouse(::HWND window, UINT msg, ::LPARAM l);

}  // namespace ui::win32
