#include "ui/ws/win32/win32keyboard.h"

namespace ui::win32 {

bool RouteKeyboard(MSG& msg) {
    TForm* form = FormOfWindow(msg.hwnd);
    if (!form || !Events()) return false;
    if (msg.message == WM_KEYDOWN) {
        switch (msg.wParam) {
            case VK_TAB:
                Events()->KeyPressed(*form, static_cast<int>(GetKeyState(VK_SHIFT) < 0 ? Key::BackTab : Key::Tab));
                return true;
            case VK_ESCAPE: Events()->KeyPressed(*form, static_cast<int>(Key::Escape)); return true;
            case VK_RETURN:
                // The core clicks the default button unless the focused control takes Enter itself, so
                // the control has it too (past the dialog manager, which would click a button again).
                Events()->KeyPressed(*form, static_cast<int>(Key::Enter));
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                return true;
            default: break;
        }
    }
    return IsDialogMessageW(GetAncestor(msg.hwnd, GA_ROOT), &msg);
}

}  // namespace ui::win32
