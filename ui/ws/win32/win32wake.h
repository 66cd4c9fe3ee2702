// The core's wake-ups as messages of the platform: a message-only window whose timer is set to the core's
// next due time and to which one wake message is posted when work is waiting. Every loop the system runs
// (the menu tracked, a caption dragged or a border resized, a scroll bar held, a message box) dispatches
// both, so the core's timers and posted messages go on inside those loops as they do in the program's own.
#pragma once

#include <cstdint>

#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

class WakeWindow {
public:
    WakeWindow();
    ~WakeWindow();
    WakeWindow(const WakeWindow&) = delete;
    WakeWindow& operator=(const WakeWindow&) = delete;

    // The core next has work at `atMs` (GetTickCount64's clock; `nowMs` or earlier: at once; negative: none).
    void WakeAt(int64_t atMs, int64_t nowMs);

private:
    static ::LRESULT CALLBACK Proc(::HWND window, UINT msg, ::WPARAM w, ::LPARAM l);
    void Wake();

    ::HWND window_ = nullptr;
    bool posted_ = false;  // a wake message is on its way: one is enough
};

}  // namespace ui::win32
