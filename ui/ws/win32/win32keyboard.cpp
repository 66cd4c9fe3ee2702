#include "ui/ws/win32/win32keyboard.h"

namespace ui::win32 {

namespace {

bool Held(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// The core's number for a key pressed (Alt not held) in `window`, or 0 for one the dialog manager or
// the control keeps: the arrows and Space go to the core only from our self-painted controls.
int PlainKey(::WPARAM key, ::HWND window) {
    switch (key) {
        case VK_TAB:
            if (Held(VK_CONTROL)) return kKeyCtrl | KeyCode(Held(VK_SHIFT) ? Key::BackTab : Key::Tab);
            return KeyCode(Held(VK_SHIFT) ? Key::BackTab : Key::Tab);
        case VK_ESCAPE: return KeyCode(Key::Escape);
        case VK_LEFT: return IsPaintedWindow(window) ? KeyCode(Key::Left) : 0;
        case VK_RIGHT: return IsPaintedWindow(window) ? KeyCode(Key::Right) : 0;
        case VK_UP: return IsPaintedWindow(window) ? KeyCode(Key::Up) : 0;
        case VK_DOWN: return IsPaintedWindow(window) ? KeyCode(Key::Down) : 0;
        case VK_SPACE: return IsPaintedWindow(window) ? KeyCode(Key::Space) : 0;
        default: return 0;
    }
}

// With Alt: the arrows, and letters in a window without a menu bar (the main window's menu opens itself).
int AltKey(::WPARAM key, const TForm& form) {
    if (key == VK_LEFT) return kKeyAlt | KeyCode(Key::Left);
    if (key == VK_RIGHT) return kKeyAlt | KeyCode(Key::Right);
    if (key >= 'A' && key <= 'Z' && !form.HasMenuBar()) return kKeyAlt | static_cast<int>(key);
    return 0;
}

// Ctrl with a letter or a digit and the function keys, with the modifiers held, for the core to take
// before the focused control (OfferedBeforeNativeControls); 0 for another key.
int KeyBeforeControls(::WPARAM key) {
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (!letterOrDigit && !(key >= VK_F1 && key <= VK_F12)) return 0;
    const int withModifiers = static_cast<int>(key) | (Held(VK_SHIFT) ? kKeyShift : 0) |
                              (Held(VK_CONTROL) ? kKeyCtrl : 0) | (Held(VK_MENU) ? kKeyAlt : 0);
    return OfferedBeforeNativeControls(withModifiers) ? withModifiers : 0;
}

}  // namespace

bool RouteKeyboard(MSG& msg) {
    TForm* form = FormOfWindow(msg.hwnd);
    if (!form || !Events()) return false;
    // A menu entry's shortcut: the control has the key only when the core leaves it.
    if (msg.message == WM_KEYDOWN)
        if (const int key = KeyBeforeControls(msg.wParam); key && Events()->KeyPressed(*form, key)) return true;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
        // The core clicks the default button unless the focused control takes Enter itself, so the
        // control has it too (past the dialog manager, which would click a button again).
        Events()->KeyPressed(*form, KeyCode(Key::Enter));
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        return true;
    }
    const int key = msg.message == WM_KEYDOWN      ? PlainKey(msg.wParam, msg.hwnd)
                    : msg.message == WM_SYSKEYDOWN ? AltKey(msg.wParam, *form)
                                                   : 0;
    if (key) {
        Events()->KeyPressed(*form, key);
        return true;
    }
    return IsDialogMessageW(GetAncestor(msg.hwnd, GA_ROOT), &msg);
}

}  // namespace ui::win32
