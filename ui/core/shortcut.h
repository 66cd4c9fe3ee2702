// A menu entry's shortcut key as descriptions write it: the key's virtual-key number with 0x2000 added for
// Shift, 0x4000 for Ctrl and 0x8000 for Alt (Ctrl+S is 16467); 0 for none. What the menus show of it, what
// a web page tells assistive technology, and the key number the core compares with the keys pressed.
#pragma once

#include <string>

namespace ui {

constexpr int kShortCutShift = 0x2000, kShortCutCtrl = 0x4000, kShortCutAlt = 0x8000;

// As a menu shows it beside the entry's caption: "Ctrl+S", "Ctrl+Shift+P", "F5", "Del"; empty for none or
// for a key that has no name here.
std::string ShortCutText(int shortCut);
// As aria-keyshortcuts takes it: "Control+S", "Control+Shift+Delete"; empty where ShortCutText is.
std::string ShortCutAriaText(int shortCut);
// The same key as a key number of the core's (Key numbers with kKey* modifiers, widgetset.h), so kKeyCtrl | 'S'
// for Ctrl+S; 0 for none.
int ShortCutKey(int shortCut);

}  // namespace ui
