// A form's menu bar: built from the core's description of it, opened by its access keys, and the entry a
// command names.
#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

void FormHandle::OpenMenu(int index) {
    // The system opens a menu bar's drop-down by its access key.
    const MenuBarDescription bar = form_.MenuBar();
    if (index < 0 || index >= static_cast<int>(bar.size())) return;
    const char letter = bar[static_cast<size_t>(index)].accessLetter;
    if (!letter) return;
    SetForegroundWindow(window_);
    PostMessageW(window_, WM_SYSCOMMAND, SC_KEYMENU, static_cast<::LPARAM>(letter));
}

void FormHandle::MenuChanged() {
    const MenuBarDescription shown = form_.MenuBar();
    HMENU bar = shown.empty() ? nullptr : CreateMenu();
    menuItems_.clear();
    for (const MenuBarEntry& group : shown) {
        HMENU popup = CreatePopupMenu();
        for (const MenuBarEntry& entry : group.entries) {
            menuItems_.push_back(entry.item);
            const UINT flags = MF_STRING | (entry.checked ? MF_CHECKED : 0u) | (entry.enabled ? 0u : MF_GRAYED);
            // The system draws what follows a tab right-aligned; the core takes the key itself (no accelerator table).
            AppendMenuW(popup, flags, menuItems_.size(), Widen(MenuEntryText(entry)).c_str());
        }
        AppendMenuW(bar, MF_POPUP | (group.enabled ? 0u : MF_GRAYED), reinterpret_cast<UINT_PTR>(popup),
                    Widen(group.caption).c_str());
    }
    SetMenu(window_, bar);
    if (menu_) DestroyMenu(menu_);
    menu_ = bar;
    // The menu bar is part of the frame.
    if (IsWindowVisible(window_)) ReportGeometry();
}

TMenuItem* FormHandle::MenuItem(unsigned id) const {
    return id >= 1 && id <= menuItems_.size() ? menuItems_[id - 1] : nullptr;
}

}  // namespace ui::win32
