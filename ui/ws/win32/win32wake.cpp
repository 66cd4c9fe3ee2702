#include "ui/ws/win32/win32wake.h"

#include <algorithm>

namespace ui::win32 {

namespace {

constexpr const wchar_t* kWakeClass = L"SettingsWake";
constexpr UINT kWakeMessage = WM_APP + 1;
constexpr UINT_PTR kWakeTimer = 1;

}  // namespace

WakeWindow::WakeWindow() {
    WNDCLASSEXW wake{};
    wake.cbSize = sizeof wake;
    wake.lpfnWndProc = &WakeWindow::Proc;
    wake.hInstance = GetModuleHandleW(nullptr);
    wake.lpszClassName = kWakeClass;
    RegisterClassExW(&wake);  // fails harmlessly when an earlier widgetset of the process registered it
    window_ = CreateWindowExW(0, kWakeClass, L"", 0, 0, 0, 0, 0, kMessageOnly, nullptr, wake.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WakeWindow::~WakeWindow() {
    if (!window_) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);  // a wake message still queued finds nobody
    DestroyWindow(window_);
}

void WakeWindow::WakeAt(int64_t atMs, int64_t nowMs) {
    if (!window_) return;
    if (atMs < 0) {
        KillTimer(window_, kWakeTimer);
        return;
    }
    if (atMs <= nowMs) {
        if (!posted_) posted_ = PostMessageW(window_, kWakeMessage, 0, 0) != FALSE;
        return;
    }
    // Timers never fire sooner than the system's minimum, and a late one is no harm: the core takes what
    // is due when it runs and asks again for the rest.
    const int64_t delay = std::min<int64_t>(atMs - nowMs, USER_TIMER_MAXIMUM);
    SetTimer(window_, kWakeTimer, static_cast<UINT>(delay), nullptr);
}

void WakeWindow::Wake() {
    posted_ = false;
    KillTimer(window_, kWakeTimer);  // set again by the core for what is still to come
    if (WidgetSetEvents* events = Events()) events->DispatchDue();
    // The program ended inside the loop of a menu or a system box: WM_QUIT ends every such loop.
    if (TApplication* app = Application(); app && app->Terminated()) PostQuitMessage(0);
}

::LRESULT CALLBACK WakeWindow::Proc(::HWND window, UINT msg, ::WPARAM w, ::LPARAM l) {
    auto* self = reinterpret_cast<WakeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && (msg == kWakeMessage || (msg == WM_TIMER && w == kWakeTimer))) {
        return Reported([self] {
            self->Wake();
            return ::LRESULT{0};
        });
    }
    return DefWindowProcW(window, msg, w, l);
}

}  // namespace ui::win32
