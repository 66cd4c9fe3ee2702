#include "ui/ws/win32/win32windows.h"

#include "ui/ws/win32/appicon.h"
#include "ui/ws/win32/win32accessible.h"
#include "ui/ws/win32/win32screens.h"
#include "ui/ws/win32/win32native.h"
#include "ui/ws/win32/win32painting.h"

namespace ui::win32 {

namespace {

constexpr const wchar_t* kFormClass = L"SettingsForm";
constexpr const wchar_t* kPaintedClass = L"SettingsPainted";

// Our form under a screen point, or nullptr over another program's window or the desktop.
TForm* FormAt(POINT screen) { return FormOfWindow(WindowFromPoint(screen)); }

TPoint ToPoint(POINT p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

POINT ScreenPoint(::HWND window, ::LPARAM l) {
    POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    ClientToScreen(window, &p);
    return p;
}

// A point of the screen's pixels in the model's units.
TPoint InModel(POINT screen) { return ScreenToModel(ToPoint(screen), DesktopMonitors()); }

// Input, painting and the native children's notifications, shared by forms and self-painted controls.
// True when handled.
bool CommonMessage(::HWND window, UINT msg, ::WPARAM w, ::LPARAM l, TWinControl& control, ::LRESULT& result) {
    if (ReportMouse(window, msg, l) || NativeNotification(msg, w, l, result)) return true;
    switch (msg) {
        case WM_PAINT: PaintWindow(window, control); return true;
        case WM_ERASEBKGND: result = 1; return true;  // WM_PAINT paints every pixel
        case WM_GETOBJECT: result = AnswerGetObject(window, w, l, control); return result != 0;
        case WM_SETFOCUS: AccessibleFocusArrived(window, control); return false;
        case WM_KILLFOCUS: AccessibleFocusLeft(window); return false;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: {
            const POINT p = ScreenPoint(window, l);
            if (msg == WM_LBUTTONDOWN)
                Events()->MouseDown(InModel(p), FormAt(p));
            else
                Events()->MouseUp(InModel(p), FormAt(p));
            return true;
        }
        default: return false;
    }
}

::LRESULT FormMessage(::HWND window, UINT msg, ::WPARAM w, ::LPARAM l) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    auto* form = As<TForm>(ControlOf(window));
    auto* handle = form ? dynamic_cast<FormHandle*>(form->Handle()) : nullptr;
    if (!form || !handle || !Events()) return DefWindowProcW(window, msg, w, l);
    ::LRESULT result = 0;
    if (CommonMessage(window, msg, w, l, *form, result)) return result;
    switch (msg) {
        case WM_CLOSE: Events()->CloseRequested(*form); return 0;
        case WM_ACTIVATE:
            if (LOWORD(w) == WA_INACTIVE) {
                Events()->FormDeactivated(*form);
                break;
            }
            Events()->FormActivated(*form);
            // As a dialog does, the window gives the keyboard focus back to the control that had it,
            // instead of taking it itself.
            if (::HWND focus = WindowOf(form->ActiveControl()); focus && IsWindowVisible(focus)) {
                ::SetFocus(focus);
                return 0;
            }
            break;
        case WM_WINDOWPOSCHANGED: handle->ReportGeometry(); break;
        case WM_SIZE:
            if (w == SIZE_MAXIMIZED || w == SIZE_MINIMIZED || w == SIZE_RESTORED)
                Events()->FormStateChanged(*form, w == SIZE_MAXIMIZED   ? wsMaximized
                                                  : w == SIZE_MINIMIZED ? wsMinimized
                                                                        : wsNormal);
            return 0;
        case WM_GETMINMAXINFO: {
            const TSizeConstraints& c = form->Constraints();
            const double scale = WindowScale(window);
            const TPoint least =
                scale == 1.0 ? TPoint{c.MinWidth, c.MinHeight} : handle->WindowSizeFor(c.MinWidth, c.MinHeight, scale);
            auto* info = reinterpret_cast<MINMAXINFO*>(l);
            if (c.MinWidth > 0) info->ptMinTrackSize.x = least.x;
            if (c.MinHeight > 0) info->ptMinTrackSize.y = least.y;
            return 0;
        }
        case WM_GETDPISCALEDSIZE: {
            // Asked before a move to a monitor of another scale: the size the model's window has there, so
            // that the rectangle WM_DPICHANGED then suggests is not a few pixels off it.
            const TPoint size = handle->WindowSizeFor(form->Width(), form->Height(), static_cast<double>(w) / 96.0);
            auto* proposed = reinterpret_cast<SIZE*>(l);
            proposed->cx = size.x;
            proposed->cy = size.y;
            return TRUE;
        }
        case WM_DPICHANGED: handle->DpiChanged(*reinterpret_cast<const RECT*>(l)); return 0;
        case WM_COMMAND:
            if (HIWORD(w) == 0 && l == 0)
                if (TMenuItem* item = handle->MenuItem(LOWORD(w))) Events()->MenuItemChosen(*item);
            return 0;
        default: break;
    }
    return DefWindowProcW(window, msg, w, l);
}

::LRESULT PaintedMessage(::HWND window, UINT msg, ::WPARAM w, ::LPARAM l) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    TWinControl* control = ControlOf(window);
    ::LRESULT result = 0;
    if (control && Events() && CommonMessage(window, msg, w, l, *control, result)) return result;
    return DefWindowProcW(window, msg, w, l);
}

::LRESULT CALLBACK FormProc(::HWND window, UINT msg, ::WPARAM w, ::LPARAM l) {
    return Reported([&] { return FormMessage(window, msg, w, l); });
}

::LRESULT CALLBACK PaintedProc(::HWND window, UINT msg, ::WPARAM w, ::LPARAM l) {
    return Reported([&] { return PaintedMessage(window, msg, w, l); });
}

}  // namespace

TWinControl* ControlOf(::HWND window) {
    return reinterpret_cast<TWinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

TForm* FormOfWindow(::HWND window) {
    ::HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    WCHAR name[32] = {};
    if (!root || !GetClassNameW(root, name, 32) || std::wstring(name) != kFormClass) return nullptr;
    return As<TForm>(ControlOf(root));
}

bool IsPaintedWindow(::HWND window) {
    wchar_t name[32] = {};
    return window && GetClassNameW(window, name, 32) && std::wstring(name) == kPaintedClass;
}

bool ReportMouse(::HWND window, UINT msg, ::LPARAM l) {
    switch (msg) {
        case WM_MOUSEMOVE: {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
            const POINT p = ScreenPoint(window, l);
            Events()->MouseMove(InModel(p), FormAt(p));
            return true;
        }
        case WM_MOUSELEAVE: {
            // The cursor went to another window; when that is one of ours, it reports the move itself.
            POINT p;
            GetCursorPos(&p);
            if (!FormAt(p)) Events()->MouseMove(InModel(p), nullptr);
            return true;
        }
        default: return false;
    }
}

void ReportCurrentException() noexcept {
    try {
        if (TApplication* app = Application()) app->HandleCurrentException(app);
    } catch (...) {
        // Not even the report could be shown: the program carries on without it.
    }
}

WidgetSetEvents*& Events() {
    static WidgetSetEvents* events = nullptr;
    return events;
}

void RegisterWindowClasses() {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = FormProc;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The program's icon, large for the task switcher and small for the caption; the system's own where
    // the program carries none (the unit tests).
    const auto icon = [&form](int metricX, int metricY) {
        return static_cast<HICON>(LoadImageW(form.hInstance, MAKEINTRESOURCEW(UI_APP_ICON), IMAGE_ICON,
                                             GetSystemMetrics(metricX), GetSystemMetrics(metricY), LR_DEFAULTCOLOR));
    };
    form.hIcon = icon(SM_CXICON, SM_CYICON);
    form.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
    if (!form.hIcon) form.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    form.lpszClassName = kFormClass;
    RegisterClassExW(&form);
    WNDCLASSEXW painted = form;
    painted.lpfnWndProc = PaintedProc;
    painted.hIcon = nullptr;
    painted.hIconSm = nullptr;
    painted.lpszClassName = kPaintedClass;
    RegisterClassExW(&painted);
}

WindowStyle StyleOf(const TForm& form) {
    DWORD style = WS_CLIPCHILDREN, exStyle = 0;
    switch (form.BorderStyle()) {
        case bsNone: style |= WS_POPUP; break;
        case bsSingle: style |= WS_OVERLAPPED | WS_CAPTION; break;
        case bsSizeable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
        case bsDialog:
            style |= WS_POPUP | WS_CAPTION;
            exStyle |= WS_EX_DLGMODALFRAME;
            break;
        case bsToolWindow:
        case bsSizeToolWin:
            style |= WS_POPUP | WS_CAPTION | (form.BorderStyle() == bsSizeToolWin ? WS_THICKFRAME : 0);
            exStyle |= WS_EX_TOOLWINDOW;
            break;
    }
    const TBorderIcons icons = form.CaptionButtons();
    if (icons & biSystemMenu) style |= WS_SYSMENU;
    if (icons & biMinimize) style |= WS_MINIMIZEBOX;
    if (icons & biMaximize) style |= WS_MAXIMIZEBOX;
    if (form.FormStyle() == fsStayOnTop) exStyle |= WS_EX_TOPMOST;
    // The dialog manager's keys (arrows, access keys) reach the controls inside.
    exStyle |= WS_EX_CONTROLPARENT;
    return {style, exStyle};
}

FrameMetrics FrameOf(const WindowStyle& style, bool menu, double scale) {
    RECT r{0, 0, 0, 0};
    AdjustWindowRectForScale(r, style.style, menu, style.exStyle, scale);
    return {static_cast<int>(-r.left), static_cast<int>(-r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

::HWND WindowOf(const TWinControl* control) {
    if (!control) return nullptr;
    auto* handle = dynamic_cast<Win32Handle*>(control->Handle());
    return handle ? handle->Window() : nullptr;
}

// ---------------------------------------------------------------- handles

Win32Handle::~Win32Handle() {
    if (!window_) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);  // no message reaches the control any more
    DestroyWindow(window_);
}

void Win32Handle::SetBounds(const TRect& r) {
    const TRect device = ScaleRect(r, WindowScale(window_));
    SetWindowPos(window_, nullptr, device.left, device.top, device.Width(), device.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}
void Win32Handle::Rescale(const TWinControl& control) { SetBounds(control.BoundsRect()); }
void Win32Handle::SetVisible(bool v) { ShowWindow(window_, v ? SW_SHOWNA : SW_HIDE); }
void Win32Handle::SetText(const std::string& s) { SetWindowTextW(window_, Widen(s).c_str()); }
void Win32Handle::SetEnabled(bool e) { EnableWindow(window_, e); }
void Win32Handle::SetFocus(bool byKeyboard) {
    // Focus moved by the keyboard shows the focus rectangles of the window from now on, as the dialog
    // manager's own Tab would.
    if (byKeyboard)
        SendMessageW(GetAncestor(window_, GA_ROOT), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    ::SetFocus(window_);
}
void Win32Handle::Invalidate(const TRect& r) {
    const TRect device = ScaleRect(r, WindowScale(window_));
    const RECT rect{device.left, device.top, device.right, device.bottom};
    InvalidateRect(window_, &rect, FALSE);
}
void Win32Handle::BringToFront() { SetWindowPos(window_, kZTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

FormHandle::FormHandle(TForm& form) : form_(form) {
    const WindowStyle s = StyleOf(form);
    const TRect r = ModelToScreen(form.BoundsRect(), DesktopMonitors());
    // Owned by the form that owns it, so it stays above that one; an explicit place: the model computes
    // every window's position.
    ::HWND owner = WindowOf(As<TForm>(form.Owner()));
    window_ = CreateWindowExW(s.exStyle, kFormClass, Widen(form.Caption()).c_str(), s.style, r.left, r.top, r.Width(),
                              r.Height(), owner, nullptr, GetModuleHandleW(nullptr), &form);
    MenuChanged();
    // Now that the window has its frame at its monitor's scale, its client area gets its size.
    if (WindowScale(window_) != 1.0) SetBounds(form.BoundsRect());
}

FormHandle::~FormHandle() {
    if (window_) SetMenu(window_, nullptr);
    if (menu_) DestroyMenu(menu_);
}

void FormHandle::SetBounds(const TRect& r) {
    if (placing_ || IsZoomed(window_)) return;
    const TRect device = WindowRectFor(r);
    placing_ = true;
    SetWindowPos(window_, nullptr, device.left, device.top, device.Width(), device.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    placing_ = false;
}

TRect FormHandle::WindowRectFor(const TRect& r) const {
    const std::vector<ScaledMonitor> monitors = DesktopMonitors();
    const ScaledMonitor* monitor = MonitorShowing(r, monitors);
    const double scale = monitor ? monitor->scale : 1.0;
    const TRect corner = ModelToScreen(r, monitors);
    if (scale == 1.0 && WindowScale(window_) == 1.0) return corner;
    const TPoint size = WindowSizeFor(r.Width(), r.Height(), scale);
    return Bounds(corner.left, corner.top, size.x, size.y);
}

TPoint FormHandle::WindowSizeFor(int width, int height, double scale) const {
    // Scaled, the client area is the model's times the scale, and the frame the one the window has there:
    // a frame does not grow in proportion.
    const FrameMetrics& f = form_.Frame();
    const TRect client = ScaleRect({0, 0, width - f.left - f.right, height - f.top - f.bottom}, scale);
    const FrameMetrics frame =
        scale == WindowScale(window_) ? DeviceFrame() : FrameOf(StyleOf(form_), menu_ != nullptr, scale);
    return {frame.left + client.right + frame.right, frame.top + client.bottom + frame.bottom};
}

FrameMetrics FormHandle::DeviceFrame() const {
    RECT outer, client;
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &client);
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    return {static_cast<int>(origin.x - outer.left), static_cast<int>(origin.y - outer.top),
            static_cast<int>(outer.right - origin.x - client.right),
            static_cast<int>(outer.bottom - origin.y - client.bottom)};
}

void FormHandle::DpiChanged(const RECT& suggested) {
    // Where the system suggests, so that a window dragged across monitors does not jump between them; the
    // core learns the new place in its units as from any move.
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RescaleChildren(form_);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

void FormHandle::SetVisible(bool v) {
    if (!v) {
        ShowWindow(window_, SW_HIDE);
        return;
    }
    ShowWindow(window_, form_.WindowState() == wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOW);
}

void FormHandle::StyleChanged() {
    const WindowStyle s = StyleOf(form_);
    const LONG_PTR visible = GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE;
    SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(s.style) | visible);
    SetWindowLongPtrW(window_, GWL_EXSTYLE, static_cast<LONG_PTR>(s.exStyle));
    SetWindowPos(window_, form_.FormStyle() == fsStayOnTop ? kZTopMost : kZNoTopMost, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (form_.WindowState() == wsMaximized && visible && !IsZoomed(window_)) ShowWindow(window_, SW_MAXIMIZE);
}

void FormHandle::Activate() {
    // A window that SW_SHOW has just made the active one is on top already: a hover's popup is shown
    // without asking the system a second time.
    if (GetForegroundWindow() == window_) return;
    SetWindowPos(window_, kZTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window_);
}

void FormHandle::ReportGeometry() {
    if (placing_ || !Events()) return;
    // On this platform the outer rectangle is the window rectangle: the frame is what it really is, in the
    // model's units as the client area is.
    RECT outer, client;
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &client);
    const double scale = WindowScale(window_);
    const TRect inside = ToModel({0, 0, static_cast<int>(client.right), static_cast<int>(client.bottom)}, scale);
    const FrameMetrics device = DeviceFrame();
    const TRect frameEdges = ToModel({device.left, device.top, device.right, device.bottom}, scale);
    const FrameMetrics frame{frameEdges.left, frameEdges.top, frameEdges.right, frameEdges.bottom};
    const TPoint corner =
        ScreenToModel(TPoint{static_cast<int>(outer.left), static_cast<int>(outer.top)}, DesktopMonitors());
    const TRect bounds{corner.x, corner.y, corner.x + frame.left + inside.right + frame.right,
                       corner.y + frame.top + inside.bottom + frame.bottom};
    placing_ = true;
    Events()->FormGeometryChanged(form_, bounds, frame);
    placing_ = false;
}

void RescaleChildren(TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto* child = As<TWinControl>(parent.Controls(i))) {
            if (auto* handle = dynamic_cast<Win32Handle*>(child->Handle())) handle->Rescale(*child);
            RescaleChildren(*child);
        }
}

PaintedHandle::PaintedHandle(TWinControl& control, ::HWND parent) {
    const TRect r = ScaleRect(control.BoundsRect(), WindowScale(parent));
    window_ =
        CreateWindowExW(WS_EX_CONTROLPARENT, kPaintedClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, r.left,
                        r.top, r.Width(), r.Height(), parent, nullptr, GetModuleHandleW(nullptr), &control);
}

}  // namespace ui::win32
