#include "ui/ws/win32/win32widgetset.h"

#include <algorithm>

#include "ui/core/forms.h"
#include "ui/ws/win32/win32accessible.h"
#include "ui/ws/win32/win32keyboard.h"
#include "ui/ws/win32/win32messagebox.h"
#include "ui/ws/win32/win32native.h"
#include "ui/ws/win32/win32text.h"
#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

namespace {

class Win32WidgetSet : public WidgetSet {
public:
    Win32WidgetSet() {
        RegisterWindowClasses();
        LoadNativeControls();
    }
    ~Win32WidgetSet() override { Events() = nullptr; }

    void Attach(WidgetSetEvents* events) override {
        WidgetSet::Attach(events);
        Events() = events;
    }

    std::unique_ptr<WindowHandle> CreateHandle(TWinControl& control) override {
        if (auto* form = As<TForm>(&control)) return std::make_unique<FormHandle>(*form);
        ::HWND parent = WindowOf(control.Parent());
        if (auto native = CreateNativeHandle(control, parent)) return native;
        return std::make_unique<PaintedHandle>(control, parent);
    }
    TPoint CursorPos() override {
        POINT p{0, 0};
        GetCursorPos(&p);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    TPoint ScreenSize() override { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
    FrameMetrics DefaultFrame(const TForm& form) override {
        return FrameOf(StyleOf(form), form.Menu() && form.Menu()->Items()->Count() > 0);
    }
    std::unique_ptr<ModalBox> ShowMessageBox(const std::string& text, const std::string& caption,
                                             unsigned flags) override {
        TForm* active = Application() ? Application()->Screen().ActiveForm() : nullptr;
        return ShowSystemMessageBox(WindowOf(active), text, caption, flags);
    }
    Monitor MonitorOf(const TRect& r) override {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        const RECT wanted{r.left, r.top, r.right, r.bottom};
        GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &info);
        auto rect = [](const RECT& w) {
            return TRect{static_cast<int>(w.left), static_cast<int>(w.top), static_cast<int>(w.right), static_cast<int>(w.bottom)};
        };
        return {rect(info.rcMonitor), rect(info.rcWork)};
    }
    TextService* Text() override { return &text_; }
    void AccessibleChanged(const TControl& control) override { NotifyAccessibleChange(control); }
    int64_t NowMs() override { return static_cast<int64_t>(GetTickCount64()); }
    // Everything queued is dispatched (paints included); the core's idle handler runs once this finds nothing.
    void ProcessEvents() override {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (RouteKeyboard(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    void WaitForEvents(int64_t wakeAtMs) override {
        const DWORD timeout =
            wakeAtMs < 0 ? INFINITE : static_cast<DWORD>(std::max<int64_t>(0, wakeAtMs - NowMs()));
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }

private:
    GdiTextService text_;
};

}  // namespace

}  // namespace ui::win32

namespace ui {

std::unique_ptr<WidgetSet> CreateWin32WidgetSet() { return std::make_unique<win32::Win32WidgetSet>(); }

}  // namespace ui
