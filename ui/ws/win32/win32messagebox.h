// The system's message box on the GUI thread, as the platform runs it: its own modal loop dispatches the
// core's wake-ups (win32wake.h), so timers tick, posted messages are handled and windows are painted while
// it is up, as the core's modal contract asks.
#pragma once

#include <string>

#include "ui/core/forms.h"

namespace ui::win32 {

// Shows MessageBoxW owned by `owner`'s window with exactly `flags` and returns the button pressed, or
// ModalBox::kBoxDismissed when the box went away unanswered (the program ended while it was up). The main
// window takes no input while the box is up, whichever window owns it.
int RunSystemMessageBox(TForm* owner, const std::string& text, const std::string& caption, unsigned flags);

}  // namespace ui::win32
