// The model's accessible description (ui/core/accessible.h) through the Windows accessibility interface
// (IAccessible): our forms and self-painted controls answer WM_GETOBJECT with it, their windowless
// children (the board's circles, labels) as simple elements addressed by child ids. Native controls keep
// the system's own.
#pragma once

#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

// The answer to WM_GETOBJECT for the client area of `window`, which stands for `control`; 0 for other
// objects, which the system's proxies answer.
::LRESULT AnswerGetObject(::HWND window, ::WPARAM w, ::LPARAM l, TWinControl& control);

// Tells assistive technology that the name or states of `control` changed.
void NotifyAccessibleChange(const TControl& control);

}  // namespace ui::win32
