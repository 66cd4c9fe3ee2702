#include "ui/ws/win32/win32messagebox.h"

#include "ui/core/forms.h"
#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

int RunSystemMessageBox(TForm* owner, const std::string& text, const std::string& caption, unsigned flags) {
    TApplication* app = Application();
    if (app && app->Terminated()) return ModalBox::kBoxDismissed;  // nobody is left to answer
    ::HWND ownerWindow = WindowOf(owner);
    // The system disables the box's owner; the main window is disabled as well when a popup owns the box.
    ::HWND mainWindow = app ? WindowOf(app->MainForm()) : nullptr;
    const bool disableMain = mainWindow && mainWindow != ownerWindow && IsWindowEnabled(mainWindow);
    if (disableMain) EnableWindow(mainWindow, FALSE);
    const int answer = MessageBoxW(ownerWindow, Widen(text).c_str(), Widen(caption).c_str(), flags);
    if (disableMain) EnableWindow(mainWindow, TRUE);
    // The program ended while the box was up (WM_QUIT took it away, with whatever answer the system then
    // gives), or the box could not be shown at all (0).
    return answer != 0 && !(app && app->Terminated()) ? answer : ModalBox::kBoxDismissed;
}

}  // namespace ui::win32
