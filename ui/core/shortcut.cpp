/*
 * Turns a menu shortcut value into the text a menu shows, the key names aria-keyshortcuts takes,
 * or the core's key number. The low byte is the virtual key and the three high bits are modifiers.
 * Both text forms share one builder that differs only in the names it uses for the key and for
 * Ctrl.
 */
#include "ui/core/shortcut.h"

#include "ui/core/widgetset.h"

namespace ui {

namespace {

struct KeyName {
    int virtualKey;
    const char* shown;
    const char* aria;  // the browser's name of the key (KeyboardEvent.key), which aria-keyshortcuts uses
};

constexpr KeyName kNamedKeys[] = {
    {0x08, "Backspace", "Backspace"}, {0x09, "Tab", "Tab"},     {0x0D, "Enter", "Enter"},
    {0x1B, "Esc", "Escape"},          {0x20, "Space", "Space"}, {0x21, "PgUp", "PageUp"},
    {0x22, "PgDn", "PageDown"},       {0x23, "End", "End"},     {0x24, "Home", "Home"},
    {0x25, "Left", "ArrowLeft"},      {0x26, "Up", "ArrowUp"},  {0x27, "Right", "ArrowRight"},
    {0x28, "Down", "ArrowDown"},      {0x2D, "Ins", "Insert"},  {0x2E, "Del", "Delete"},
};
constexpr int kF1 = 0x70, kF12 = 0x7B;

// The key's own name, without its modifiers; empty when it has none here.
std::string KeyText(int virtualKey, bool aria) {
    // Digits and capital letters are their own virtual-key numbers, so 'S' (0x53) reads "S".
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return std::string(1, static_cast<char>(virtualKey));
    // Example: 0x74 gives "F5".
    if (virtualKey >= kF1 && virtualKey <= kF12) return "F" + std::to_string(virtualKey - kF1 + 1);
    for (const KeyName& k : kNamedKeys)
        if (k.virtualKey == virtualKey) return aria ? k.aria : k.shown;
    return "";
}

// Modifiers first, in the order the desktops write them: Ctrl, Alt, Shift.
std::string Text(int shortCut, bool aria) {
    std::string key = KeyText(shortCut & 0xFF, aria);
    // A key with no name gives empty text even when modifiers are set.
    if (key.empty()) return key;
    std::string text;
    // Example: 0x4000 | 0x2000 | 0x2E reads "Ctrl+Shift+Del", or "Control+Shift+Delete" for aria.
    if (shortCut & kShortCutCtrl) text += aria ? "Control+" : "Ctrl+";
    if (shortCut & kShortCutAlt) text += "Alt+";
    if (shortCut & kShortCutShift) text += "Shift+";
    return text + key;
}

}  // namespace

std::string ShortCutText(int shortCut) { return Text(shortCut, false); }

std::string ShortCutAriaText(int shortCut) { return Text(shortCut, true); }

int ShortCutKey(int shortCut) {
    const int key = shortCut & 0xFF;
    // Modifier bits without a key give 0, never a bare modifier.
    if (!key) return 0;
    return key | (shortCut & kShortCutShift ? kKeyShift : 0) | (shortCut & kShortCutCtrl ? kKeyCtrl : 0) |
           (shortCut & kShortCutAlt ? kKeyAlt : 0);
}

}  // namespace ui
