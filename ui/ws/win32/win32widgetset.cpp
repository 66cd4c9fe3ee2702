/*
 * Builds the Win32 widgetset that CreateWin32WidgetSet returns. Its constructor registers the
 * window classes and the native controls. After that it makes a window for each control, converts
 * the cursor and monitor geometry into the model's units, and runs the message loop. Attach sets
 * the process-wide Events() pointer that every window procedure reports through, and destruction
 * clears it. Wake-ups go through a message-only WakeWindow, text through GdiTextService and
 * pictures through Win32Pictures.
 */
#include "ui/ws/win32/win32widgetset.h"

#include <algorithm>

#include "ui/core/forms.h"
#include "ui/ws/win32/win32accessible.h"
#include "ui/ws/win32/win32screens.h"
#include "ui/ws/win32/win32keyboard.h"
#include "ui/ws/win32/win32messagebox.h"
#include "ui/ws/win32/win32native.h"
#include "ui/ws/win32/win32pictures.h"
#include "ui/ws/win32/win32text.h"
#include "ui/ws/win32/win32wake.h"
#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

namespace {

class Win32WidgetSet : public WidgetSet {
public:
    Win32WidgetSet() {
        RegisterWindowClasses();
        LoadNativeControls();
        RegisterNativeControls(natives_);
    }
    ~Win32WidgetSet() override {
        // Cleared first: the window procedures pass messages to DefWindowProcW while Events() is
        // null, so nothing dispatched while the members are torn down reaches the core.
        Events() = nullptr;
        // The quit that ended the loops of a program that ended inside one is not left to a later program
        // of the process (a test's).
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    void Attach(WidgetSetEvents* events) override {
        WidgetSet::Attach(events);
        Events() = events;
    }

    std::unique_ptr<WindowHandle> CreateHandle(TWinControl& control) override {
        // A form gets a top-level FormHandle. Any other control gets a native control when the
        // registry makes one under its parent's window, and a self-painted child otherwise.
        if (auto* form = As<TForm>(&control)) return std::make_unique<FormHandle>(*form);
        ::HWND parent = WindowOf(control.Parent());
        if (auto native = natives_.Create(control, parent)) return native;
        return std::make_unique<PaintedHandle>(control, parent);
    }
    TPoint CursorPos() override {
        POINT p{0, 0};
        GetCursorPos(&p);
        return ScreenToModel(TPoint{static_cast<int>(p.x), static_cast<int>(p.y)}, DesktopMonitors());
    }
    // The primary monitor's, the one whose corner is the screen's origin.
    TPoint ScreenSize() override {
        const std::vector<ScaledMonitor> monitors = DesktopMonitors();
        // A 1×1 rectangle at the origin lies on the primary monitor. Its corner is 0,0, so right
        // and bottom in the model's units are its width and height.
        if (const ScaledMonitor* primary = MonitorShowing({0, 0, 1, 1}, monitors)) {
            const TRect bounds = MonitorInModel(*primary).bounds;
            return {bounds.right, bounds.bottom};
        }
        // No monitor was found: the system's metrics, in device pixels.
        return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    FrameMetrics DefaultFrame(const TForm& form) override { return FrameOf(StyleOf(form), form.HasMenuBar()); }
    std::unique_ptr<ModalBox> ShowMessageBox(TForm* owner, const std::string& text, const std::string& caption,
                                             unsigned flags) override {
        return std::make_unique<AnsweredBox>(RunSystemMessageBox(owner, text, caption, flags));
    }
    Monitor MonitorOf(const TRect& r) override {
        const std::vector<ScaledMonitor> monitors = DesktopMonitors();
        const ScaledMonitor* monitor = MonitorShowing(r, monitors);
        if (!monitor) return WidgetSet::MonitorOf(r);
        const ScaledMonitor inModel = MonitorInModel(*monitor);
        return {inModel.bounds, inModel.workArea};
    }
    TextService* Text() override { return &text_; }
    PictureService* Pictures() override { return &pictures_; }
    void AccessibleChanged(const TControl& control) override { NotifyAccessibleChange(control); }
    int64_t NowMs() override { return static_cast<int64_t>(GetTickCount64()); }
    void WakeAt(int64_t atMs) override { wake_.WakeAt(atMs, NowMs()); }
    // Everything queued is dispatched (paints included); the core's idle handler runs once this finds nothing.
    void ProcessEvents() override {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // RouteKeyboard takes some messages itself, and those skip translation and dispatch.
            if (RouteKeyboard(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    void WaitForEvents(int64_t wakeAtMs) override {
        // Negative waits with no timeout, and a past time gives 0. A wake at 1500 with now at 1480
        // waits 20 ms.
        const DWORD timeout = wakeAtMs < 0 ? INFINITE : static_cast<DWORD>(std::max<int64_t>(0, wakeAtMs - NowMs()));
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }

private:
    // First in, last out: for as long as any window lives.
    OleApartment apartment_;
    GdiTextService text_;
    Win32Pictures pictures_;
    WakeWindow wake_;
    // Filled by the constructor's RegisterNativeControls and consulted by CreateHandle for every
    // control that is not a form.
    NativeControlRegistry<::HWND> natives_;
};

}  // namespace

}  // namespace ui::win32

namespace ui {

std::unique_ptr<WidgetSet> CreateWin32WidgetSet() { return std::make_unique<win32::Win32WidgetSet>(); }

}  // namespace ui
