#include "ui/core/menubar.h"

#include "ui/core/menus.h"

namespace ui {

char AccessLetter(std::string_view caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        const char marked = caption[++i];
        if (marked == '&') continue;
        if (marked >= 'a' && marked <= 'z') return static_cast<char>(marked - 'a' + 'A');
        return marked >= 'A' && marked <= 'Z' ? marked : 0;
    }
    return 0;
}

size_t AccessLetterAt(std::string_view caption) {
    size_t shown = 0;
    for (size_t i = 0; i + 1 < caption.size(); ++i, ++shown) {
        if (caption[i] != '&') continue;
        if (caption[++i] != '&') return shown;
    }
    return std::string_view::npos;
}

namespace {
MenuBarEntry Describe(TMenuItem& item) {
    return {item.Caption(), AccessLetter(item.Caption()), item.Enabled(), item.Checked(), &item, {}};
}
}  // namespace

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
