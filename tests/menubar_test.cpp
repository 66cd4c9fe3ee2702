// The menu bar as the core describes it, and what the simulated desktop shows and lets the user do with
// it: the frame it takes, the groups that Alt and a letter open, the entries that can be chosen.
#include <string>
#include <vector>

#include "desktop.h"

using namespace ui;

namespace {

// A menu entry as the program sets it up: its caption, any of "hidden", "disabled" and "checked", and for a
// group its entries.
struct Item {
    std::string caption;
    std::string state = {};
    std::vector<Item> entries = {};
};

struct MenuCase {
    const char* what;
    std::vector<Item> menu;
    // The description in one line: each caption with "^" and its access letter, "-" when disabled, "+" when
    // checked; a group's entries in brackets, groups apart by " | ".
    std::string shown;
    // Each letter whose Alt opens a group, with the group's place on the bar.
    std::string opens;
    // The entries the user can choose, as "group/entry".
    std::vector<std::string> choosable;
};

std::string Line(const MenuBarEntry& e) {
    std::string s = e.caption;
    if (e.accessLetter) s += std::string("^") + e.accessLetter;
    if (!e.enabled) s += '-';
    if (e.checked) s += '+';
    return s;
}

std::string Shown(const MenuBarDescription& bar) {
    std::string out;
    for (const MenuBarEntry& group : bar) {
        if (!out.empty()) out += " | ";
        out += Line(group) + " [";
        for (size_t i = 0; i < group.entries.size(); ++i) out += (i ? ", " : "") + Line(group.entries[i]);
        out += "]";
    }
    return out;
}

class MenuBarTest : public DesktopTest {
protected:
    MenuBarTest() {
        form = app->CreateForm<TForm>();
        form->SetPosition(poDesigned);
        form->SetBounds(0, 0, 400, 300);
        menu = new TMainMenu(form);
    }
    TMenuItem* Add(TMenuItem* parent, const Item& wanted) {
        auto* item = new TMenuItem(form);
        item->SetCaption(wanted.caption);
        item->SetVisible(wanted.state.find("hidden") == std::string::npos);
        item->SetEnabled(wanted.state.find("disabled") == std::string::npos);
        item->SetChecked(wanted.state.find("checked") != std::string::npos);
        parent->Add(item);
        return item;
    }
    int BarHeight() const { return form->Frame().top - headless::HeadlessWidgetSet::FrameFor(form->BorderStyle()).top; }

    TForm* form;
    TMainMenu* menu;
};

}  // namespace

TEST_F(MenuBarTest, TheBarShowsWhatIsVisibleAndTheDesktopOpensAndChoosesOnlyThat) {
    const MenuCase cases[] = {
        {"groups and entries in order",
         {{"&File", "", {{"&Open"}, {"E&xit"}}}, {"&Help", "", {{"&About"}}}},
         "&File^F [&Open^O, E&xit^X] | &Help^H [&About^A]",
         "F0 H1",
         {"&File/&Open", "&File/E&xit", "&Help/&About"}},
        {"a hidden group and a hidden entry are left out, the groups after it move up",
         {{"&File", "", {{"&Open"}, {"&Close", "hidden"}}},
          {"&Tools", "hidden", {{"&Run"}}},
          {"&Help", "", {{"&About"}}}},
         "&File^F [&Open^O] | &Help^H [&About^A]",
         "F0 H1",
         {"&File/&Open", "&Help/&About"}},
        {"every group hidden: no menu bar", {{"&File", "hidden", {{"&Open"}}}, {"&Help", "hidden"}}, "", "", {}},
        {"disabled and checked; a disabled group opens neither by its letter nor by a click",
         {{"&Options", "disabled", {{"Alpha"}}},
          {"&View", "", {{"&Grid", "checked"}, {"&Ruler", "disabled"}, {"&Status", "disabled checked"}}}},
         "&Options^O- [Alpha] | &View^V [&Grid^G+, &Ruler^R-, &Status^S-+]",
         "V1",
         {"&View/&Grid"}},
        {"the access letter: the first mark not doubled, in capitals; \"&&\" is a literal ampersand",
         {{"Save && &Quit", "", {{"Tom && Jerry"}, {"e&dit"}, {"&1st"}, {"Trailing&"}}},
          {"&&More"},
          {"&Alpha && &Beta"}},
         "Save && &Quit^Q [Tom && Jerry, e&dit^D, &1st, Trailing&] | &&More [] | &Alpha && &Beta^A []",
         "A2 Q0",
         {"Save && &Quit/Tom && Jerry", "Save && &Quit/e&dit", "Save && &Quit/&1st", "Save && &Quit/Trailing&"}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        menu = new TMainMenu(form);
        std::vector<std::string> clicked, paths;
        for (const Item& g : c.menu) {
            TMenuItem* group = Add(menu->Items(), g);
            for (const Item& e : g.entries) {
                const std::string path = g.caption + "/" + e.caption;
                paths.push_back(path);
                Add(group, e)->OnClick = TNotifyEvent([&clicked, path](TObject*) { clicked.push_back(path); }, nullptr);
            }
        }
        form->SetMenu(menu);
        form->Show();
        app->ProcessMessages();

        EXPECT_EQ(Shown(form->MenuBar()), c.shown);
        EXPECT_EQ(form->HasMenuBar(), !c.shown.empty());
        EXPECT_EQ(BarHeight(), c.shown.empty() ? 0 : headless::HeadlessWidgetSet::kMenuBarHeight);

        std::string opens;
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const size_t before = desktop->OpenedMenus().size();
            desktop->PressKey(*form, kKeyAlt | letter);
            if (desktop->OpenedMenus().size() == before) continue;
            EXPECT_EQ(desktop->OpenedMenus().back().first, form);
            opens += (opens.empty() ? "" : " ") + std::string(1, letter) +
                     std::to_string(desktop->OpenedMenus().back().second);
        }
        EXPECT_EQ(opens, c.opens);

        std::vector<std::string> chosen;
        for (const std::string& path : paths) {
            const size_t slash = path.find('/');
            if (desktop->ChooseMenu(*form, {path.substr(0, slash), path.substr(slash + 1)})) chosen.push_back(path);
        }
        EXPECT_EQ(chosen, c.choosable);
        EXPECT_EQ(clicked, c.choosable);
        form->SetMenu(nullptr);
    }
}

TEST_F(MenuBarTest, TheFrameCountsTheMenuBarOnlyWhileTheWindowShowsOne) {
    form->SetMenu(menu);  // set up before it has a group, as a description may be
    EXPECT_EQ(BarHeight(), 0);
    TMenuItem* file = Add(menu->Items(), {"&File"});
    TMenuItem* help = Add(menu->Items(), {"&Help"});
    form->Show();
    app->ProcessMessages();
    EXPECT_EQ(BarHeight(), headless::HeadlessWidgetSet::kMenuBarHeight);
    const TRect outer = form->BoundsRect();
    const int clientHeight = form->ClientHeight();

    file->SetVisible(false);
    EXPECT_EQ(BarHeight(), headless::HeadlessWidgetSet::kMenuBarHeight);  // Help still shows
    help->SetVisible(false);
    EXPECT_EQ(BarHeight(), 0);
    EXPECT_EQ(form->ClientHeight(), clientHeight + headless::HeadlessWidgetSet::kMenuBarHeight);
    EXPECT_EQ(form->BoundsRect(), outer);
    // A border style of its own computes the frame afresh: still without the bar.
    form->SetBorderStyle(bsSingle);
    EXPECT_EQ(BarHeight(), 0);

    help->SetVisible(true);
    EXPECT_EQ(BarHeight(), headless::HeadlessWidgetSet::kMenuBarHeight);
    EXPECT_EQ(form->BoundsRect(), outer);
}
