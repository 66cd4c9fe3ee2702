// The system's message box and dialogs on the GUI thread, as the platform runs them: their own modal loops
// dispatch the core's wake-ups (win32wake.h), so timers tick, posted messages are handled and windows are
// painted while they are up, as the core's modal contract asks.
#pragma once

#include <functional>
#include <string>

#include "ui/core/forms.h"
#include "ui/ws/win32/windowsapi.h"

namespace ui::win32 {

// Runs `show`, which puts up a system dialog owned by the window it is given (`owner`'s), and returns once
// the dialog is answered. The system disables the dialog's owner; the main window takes no input either
// while it is up, whichever window owns it.
void RunOwnedDialog(TForm* owner, const std::function<void(::HWND owner)>& show);

// Shows MessageBoxW owned by `owner`'s window with exactly `flags` and returns the button pressed, or
// ModalBox::kBoxDismissed when the box went away unanswered (the program ended while it was up).
int RunSystemMessageBox(TForm* owner, const std::string& text, const std::string& caption, unsigned flags);

}  // namespace ui::win32
