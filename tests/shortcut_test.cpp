// Menu entries' shortcut keys: what a menu shows of one, and the key choosing its entry from the window
// that shows the menu, wherever the focus is in it, while a native control keeps the keys no entry takes.
#include <functional>
#include <string>
#include <vector>

#include "desktop.h"
#include "ui/core/shortcut.h"
#include "ui/core/stdctrls.h"
#include "ui/stream/reader.h"
#include "ui/stream/standard_classes.h"

using namespace ui;

// Each row gives a menu shortcut value, its text in a menu, its name for assistive technology and
// the core key code it is compared as; 16467 and 16464 are raw values as a form description stores
// them, which the expected texts show to be Ctrl+S and Ctrl+P.
TEST(ShortCutTextTest, AShortCutIsShownNamedForAssistiveTechnologyAndComparedAsTheCoresKey) {
    const struct {
        int shortCut;
        const char *shown, *aria;
        int key;
    } cases[] = {
        {16467, "Ctrl+S", "Control+S", kKeyCtrl | 'S'},
        {16464, "Ctrl+P", "Control+P", kKeyCtrl | 'P'},
        {kShortCutCtrl | kShortCutShift | 'P', "Ctrl+Shift+P", "Control+Shift+P", kKeyCtrl | kKeyShift | 'P'},
        {kShortCutCtrl | kShortCutAlt | kShortCutShift | '1', "Ctrl+Alt+Shift+1", "Control+Alt+Shift+1",
         kKeyCtrl | kKeyAlt | kKeyShift | '1'},
        {0x70, "F1", "F1", 0x70},
        {kShortCutShift | 0x7B, "Shift+F12", "Shift+F12", kKeyShift | 0x7B},
        {kShortCutCtrl | 0x2E, "Ctrl+Del", "Control+Delete", kKeyCtrl | 0x2E},
        {kShortCutShift | 0x2D, "Shift+Ins", "Shift+Insert", kKeyShift | 0x2D},
        {0x1B, "Esc", "Escape", KeyCode(Key::Escape)},
        {kShortCutAlt | 0x0D, "Alt+Enter", "Alt+Enter", kKeyAlt | KeyCode(Key::Enter)},
        {0, "", "", 0},
        // A key without a name here shows nothing, yet still chooses its entry.
        {kShortCutCtrl | 0xBA, "", "", kKeyCtrl | 0xBA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortCut);
        EXPECT_EQ(ShortCutText(c.shortCut), c.shown);
        EXPECT_EQ(ShortCutAriaText(c.shortCut), c.aria);
        // ShortCutKey turns the menu's modifier bits into the kKey* bits and keeps the key itself,
        // so the zero shortcut maps to key 0 and an unnamed key still maps to a usable code.
        EXPECT_EQ(ShortCutKey(c.shortCut), c.key);
    }
}

// Ctrl+Del and the like stay a text box's own, shortcut or not.
TEST(ShortCutTextTest, OnlyCtrlWithALetterOrDigitAndTheFunctionKeysComeBeforeTheNativeControls) {
    const struct {
        int key;
        bool offered;
    } cases[] = {
        {kKeyCtrl | 'S', true},
        {kKeyCtrl | kKeyShift | '9', true},
        {0x74, true},
        {kKeyShift | 0x7B, true},
        {kKeyCtrl | 0x70, true},
        {'S', false},
        {kKeyShift | 'S', false},
        {kKeyAlt | 'S', false},
        {kKeyCtrl | kKeyAlt | 'S', false},
        {kKeyAlt | 0x73, false},
        {kKeyCtrl | KeyCode(Key::Tab), false},
        {kKeyCtrl | KeyCode(Key::Left), false},
        {kKeyCtrl | 0x2E, false},
    };
    // The table draws the line: Ctrl with a letter or digit, Shift allowed, and a function key
    // with Ctrl or Shift are offered first; a bare or Shift letter, any Alt combination, and Ctrl
    // with Tab, an arrow or Delete stay with the native control.
    for (const auto& c : cases) EXPECT_EQ(OfferedBeforeNativeControls(c.key), c.offered) << std::hex << c.key;
}

namespace {

// A main window whose File menu has Save (Ctrl+S) and Print (Ctrl+Shift+P), with a memo that can take
// the focus.
class ShortCutTest : public DesktopTest {
protected:
    // The standard classes are registered before the description is read so its class names
    // resolve. Each entry's OnClick records its name in chosen, and the window is shown and
    // pending messages processed so key presses reach a live window.
    ShortCutTest() {
        RegisterStandardClasses(Classes());
        main = app->CreateForm<TForm>();
        ReadDescription(*main, R"(object Main: TForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Position = poDesigned
  Menu = Menu1
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 200
    Height = 100
  end
  object Menu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Save1: TMenuItem
        Caption = '&Save Picture...'
        ShortCut = 16467
      end
      object Print1: TMenuItem
        Caption = '&Print...'
        ShortCut = 24656
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
      end
    end
  end
end)",
                        Classes());
        for (const char* name : {"Save1", "Print1", "Exit1"})
            Item(name)->OnClick = TNotifyEvent([this, name](TObject*) { chosen.emplace_back(name); }, nullptr);
        main->Show();
        app->ProcessMessages();
    }
    TMenuItem* Item(const char* name) const { return As<TMenuItem>(main->FindComponent(name)); }
    TMemo* Memo() const { return As<TMemo>(main->FindComponent("Memo1")); }

    TForm* main;
    std::vector<std::string> chosen;
};

// A control of a window that acts on Ctrl+S itself (as a popup will).
class TSaver : public TCustomControl {
    UI_CLASS(TSaver, TCustomControl)
public:
    explicit TSaver(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
    // The && evaluates ++saves only for Ctrl+S, so saves counts exactly the keys this control
    // took, and the incremented count, never zero, makes the result true.
    bool KeyDown(int key) override { return key == (kKeyCtrl | 'S') && ++saves; }
    int saves = 0;
};

}  // namespace

TEST_F(ShortCutTest, ADescriptionsShortCutIsShownAtTheRightOfItsEntry) {
    EXPECT_EQ(Item("Save1")->ShortCut(), 16467);
    const MenuBarDescription bar = main->MenuBar();
    ASSERT_EQ(bar.size(), 1u);
    ASSERT_EQ(bar[0].entries.size(), 3u);
    EXPECT_EQ(MenuEntryText(bar[0]), "&File");
    EXPECT_EQ(MenuEntryText(bar[0].entries[0]), "&Save Picture...\tCtrl+S");
    EXPECT_EQ(MenuEntryText(bar[0].entries[1]), "&Print...\tCtrl+Shift+P");
    EXPECT_EQ(MenuEntryText(bar[0].entries[2]), "E&xit");
}

TEST_F(ShortCutTest, TheKeyChoosesItsEntryWhereverTheFocusIsAndOtherCtrlKeysStayWithTheControl) {
    // Even before any control is given the focus, Ctrl+S reaches the Save entry.
    EXPECT_TRUE(desktop->PressKey(*main, kKeyCtrl | 'S'));
    EXPECT_EQ(chosen, std::vector<std::string>{"Save1"});
    app->FocusControl(Memo());
    ASSERT_EQ(app->FocusedControl(), Memo());
    const struct {
        int key;
        const char* chooses;  // nullptr: the memo keeps the key
    } keys[] = {
        {kKeyCtrl | 'S', "Save1"}, {kKeyCtrl | kKeyShift | 'P', "Print1"},
        {kKeyCtrl | 'P', nullptr}, {kKeyCtrl | kKeyShift | 'S', nullptr},
        {kKeyCtrl | 'C', nullptr}, {kKeyCtrl | 'A', nullptr},
    };
    for (const auto& k : keys) {
        chosen.clear();
        // PressKey is expected to return true exactly for the rows that name an entry; keys the
        // memo keeps, its own Ctrl+C and Ctrl+A among them, return false, and the focus never
        // leaves the memo.
        EXPECT_EQ(desktop->PressKey(*main, k.key), k.chooses != nullptr) << std::hex << k.key;
        EXPECT_EQ(chosen, k.chooses ? std::vector<std::string>{k.chooses} : std::vector<std::string>{});
        EXPECT_EQ(app->FocusedControl(), Memo());
    }
}

TEST_F(ShortCutTest, NoEntryIsChosenWhileItOrItsGroupIsDisabledOrHidden) {
    const struct {
        const char* what;
        std::function<void(bool)> set;
    } cases[] = {
        {"entry disabled", [&](bool on) { Item("Save1")->SetEnabled(on); }},
        {"entry hidden", [&](bool on) { Item("Save1")->SetVisible(on); }},
        {"group disabled", [&](bool on) { Item("File1")->SetEnabled(on); }},
        {"group hidden", [&](bool on) { Item("File1")->SetVisible(on); }},
    };
    // Each case switches one property off and checks that Ctrl+S chooses nothing, then switches it
    // back and checks Save is chosen again, so every case leaves the menu as it found it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(false);
        EXPECT_FALSE(desktop->PressKey(*main, kKeyCtrl | 'S'));
        EXPECT_TRUE(chosen.empty());
        c.set(true);
        EXPECT_TRUE(desktop->PressKey(*main, kKeyCtrl | 'S'));
        EXPECT_EQ(chosen, std::vector<std::string>{"Save1"});
        chosen.clear();
    }
}

TEST_F(ShortCutTest, AnotherWindowLeavesTheMenusKeysAndAFocusedControlThatTakesOneComesFirst) {
    auto* other = app->CreateForm<TForm>();
    auto* saver = new TSaver(other);
    saver->SetBounds(0, 0, 50, 50);
    saver->SetParent(other);
    other->Show();
    app->ProcessMessages();
    // The second window has no menu, so the keys of the main window's entries do nothing there.
    // Once the saver has the focus it takes Ctrl+S itself and Save is not chosen.
    EXPECT_FALSE(desktop->PressKey(*other, kKeyCtrl | 'P'));
    EXPECT_FALSE(desktop->PressKey(*other, kKeyCtrl | kKeyShift | 'P'));
    app->FocusControl(saver);
    EXPECT_TRUE(desktop->PressKey(*other, kKeyCtrl | 'S'));
    EXPECT_EQ(saver->saves, 1);
    EXPECT_TRUE(chosen.empty());

    // In the main window the focused control's chain comes before the menu too.
    saver->SetParent(main);
    app->FocusControl(saver);
    EXPECT_TRUE(desktop->PressKey(*main, kKeyCtrl | 'S'));
    EXPECT_EQ(saver->saves, 2);
    EXPECT_TRUE(chosen.empty());
    // The saver refuses Ctrl+Shift+P, so that key falls through to the menu and chooses Print.
    EXPECT_TRUE(desktop->PressKey(*main, kKeyCtrl | kKeyShift | 'P'));
    EXPECT_EQ(chosen, std::vector<std::string>{"Print1"});
}
