#include "ui/ws/win32/win32messagebox.h"

#include "ui/core/forms.h"
#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

void RunOwnedDialog(TForm* owner, const std::function<void(::HWND owner)>& show) {
    TApplication* app = Application();
    ::HWND ownerWindow = WindowOf(owner);
    ::HWND mainWindow = app ? WindowOf(app->MainForm()) : nullptr;
    const bool disableMain = mainWindow && mainWindow != ownerWindow && IsWindowEnabled(mainWindow);
    if (disableMain) EnableWindow(mainWindow, FALSE);
    show(ownerWindow);
    if (disableMain) EnableWindow(mainWindow, TRUE);
}

int RunSystemMessageBox(TForm* owner, const std::string& text, const std::string& caption, unsigned flags) {
    TApplication* app = Application();
    if (app && app->Terminated()) return ModalBox::kBoxDismissed;  // nobody is left to answer
    int answer = 0;
    RunOwnedDialog(owner, [&](::HWND ownerWindow) {
        answer = MessageBoxW(ownerWindow, Widen(text).c_str(), Widen(caption).c_str(), flags);
    });
    // The program ended while the box was up (WM_QUIT took it away, with whatever answer the system then
    // gives), or the box could not be shown at all (0).
    return answer != 0 && !(app && app->Terminated()) ? answer : ModalBox::kBoxDismissed;
}

}  // namespace ui::win32
