/*
 * Builds the menu bar description from a main menu's visible groups and the visible entries in
 * each, and finds the access letter of a caption. FirstMark makes a single pass that gives both
 * the marked character's place in the caption and its place once the marks are removed;
 * AccessLetter reads the first of these and AccessLetterAt the second.
 */
#include "ui/core/menubar.h"

#include "ui/core/menus.h"
#include "ui/core/shortcut.h"

namespace ui {

namespace {
// The character that the first "&" not doubled marks: its place in the caption and in the caption as
// shown (StripAccessKeys); npos for both when there is none.
struct Mark {
    size_t inCaption, shown;
};
// For example, "Save && E&xit": the "&&" at 5 is a literal that shows as one character, and the
// "&" at 9 marks "x", giving {10, 8}, since "Save & Exit" shows the x at 8. A "&" that ends the
// caption marks nothing.
Mark FirstMark(std::string_view caption) {
    size_t shown = 0;
    for (size_t i = 0; i + 1 < caption.size(); ++i, ++shown) {
        if (caption[i] != '&') continue;
        if (caption[++i] != '&') return {i, shown};
    }
    return {std::string_view::npos, std::string_view::npos};
}
}  // namespace

char AccessLetter(std::string_view caption) {
    const size_t at = FirstMark(caption).inCaption;
    if (at == std::string_view::npos) return 0;
    const char marked = caption[at];
    // A lower-case letter is raised to a capital; a digit or any other character gives 0.
    if (marked >= 'a' && marked <= 'z') return static_cast<char>(marked - 'a' + 'A');
    return marked >= 'A' && marked <= 'Z' ? marked : 0;
}

size_t AccessLetterAt(std::string_view caption) { return FirstMark(caption).shown; }

namespace {
MenuBarEntry Describe(TMenuItem& item) {
    return {item.Caption(),
            AccessLetter(item.Caption()),
            ShortCutText(item.ShortCut()),
            item.Enabled(),
            item.Checked(),
            &item,
            {}};
}
}  // namespace

std::string MenuEntryText(const MenuBarEntry& entry) {
    return entry.shortCut.empty() ? entry.caption : entry.caption + "\t" + entry.shortCut;
}

MenuBarDescription DescribeMenuBar(const TMainMenu* menu) {
    MenuBarDescription bar;
    if (!menu) return bar;
    const TMenuItem* root = menu->Items();
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* group = root->Items(i);
        if (!group->Visible()) continue;
        MenuBarEntry& shown = bar.emplace_back(Describe(*group));
        for (int j = 0; j < group->Count(); ++j)
            if (TMenuItem* entry = group->Items(j); entry->Visible()) shown.entries.push_back(Describe(*entry));
    }
    return bar;
}

}  // namespace ui
