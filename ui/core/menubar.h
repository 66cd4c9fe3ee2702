// The main menu as a window's menu bar shows it: the groups and their entries that are visible, each with
// what the user sees of it. The core makes it (TForm::MenuBar); a widgetset only maps it onto the desktop's
// menus, and the core's access-key search reads the same, so every desktop shows and opens the same menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TMainMenu;
class TMenuItem;

struct MenuBarEntry {
    // As written: "&" before the access letter, "&&" for a literal "&", which the desktops' menus take as is.
    std::string caption;
    // 'A' to 'Z', or 0 when the caption marks none.
    char accessLetter = 0;
    // The shortcut key as the entry shows it at the right of its drop-down ("Ctrl+S"); empty for none.
    std::string shortCut;
    bool enabled = true;
    bool checked = false;
    // The entry the widgetset reports as chosen (WidgetSetEvents::MenuItemChosen).
    TMenuItem* item = nullptr;
    // A group's drop-down; empty for the entries in it.
    std::vector<MenuBarEntry> entries;
};

// The groups of the menu bar in order; empty when the window shows no menu bar.
using MenuBarDescription = std::vector<MenuBarEntry>;

MenuBarDescription DescribeMenuBar(const TMainMenu* menu);

// The text a desktop whose menus take "caption\tshortcut" shows for `entry` (the shortcut right-aligned).
std::string MenuEntryText(const MenuBarEntry& entry);

// The letter that the first "&" not doubled marks, in capitals; 0 when there is none.
char AccessLetter(std::string_view caption);
// Where that letter stands in the caption as shown (StripAccessKeys), or npos when there is none.
size_t AccessLetterAt(std::string_view caption);

}  // namespace ui
