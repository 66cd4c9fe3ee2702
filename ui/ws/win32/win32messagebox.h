// The system's message box, run on a thread of its own so that the program's loop goes on while it is
// up: timers tick, posted messages are handled and windows are painted, as the core's modal contract asks.
#pragma once

#include <memory>
#include <string>

#include "ui/core/widgetset.h"
#include "ui/ws/win32/windowsapi.h"

namespace ui::win32 {

// Puts up MessageBoxW with exactly `flags`, owned by `owner` (disabled while the box is up), and returns
// at once. The GUI thread is woken when the box is answered.
std::unique_ptr<ModalBox> ShowSystemMessageBox(::HWND owner, const std::string& text, const std::string& caption,
                                               unsigned flags);

}  // namespace ui::win32
