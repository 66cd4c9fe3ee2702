// The keyboard in the message loop: the keys whose rules the core keeps go to it, the dialog manager
// handles the rest inside our windows.
#pragma once

#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

// Handles a message taken from the queue when it belongs to the keyboard handling of one of our windows;
// false when the caller must translate and dispatch it.
bool RouteKeyboard(MSG& msg);

}  // namespace ui::win32
