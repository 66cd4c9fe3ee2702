// The shipped main window by keyboard alone: the board's circles, their popups and the main menu.
#include "products/usbserial/template.h"
#include "desktop.h"

using namespace ui;
using namespace setupctrls;

namespace {

// Fixture that opens the registered template's main form and runs idle processing before each
// test, so the board and its circles exist and are shown.
class KeyboardTest : public DesktopTest {
protected:
    KeyboardTest() {
        RegisterTemplate();
        form = app->CreateForm<TMainForm>();
        form->Show();
        desktop->RunIdle();
    }
    // One overload takes a plain Key; the other takes an int code that can carry the kKeyAlt or
    // kKeyCtrl flags.
    void Press(TForm& on, int key) { desktop->PressKey(on, key); }
    void Press(TForm& on, Key key) { desktop->PressKey(on, key); }
    // The circle the board currently marks as focused, or null while none is marked.
    TBoardHighlight* Marked() { return form->BoardImage1->FocusedCircle(); }
    TPopupForm* Popup(TBoardHighlight* h) { return h->Popup(); }
    TMainForm* form;
};

}  // namespace

TEST_F(KeyboardTest, TheFocusMovesFromCircleToCircleAndShowsOnlyOnceTheKeyboardIsUsed) {
    EXPECT_EQ(app->FocusedControl(), form->BoardImage1);  // the window's one control, but no mark yet
    EXPECT_EQ(Marked(), nullptr);
    EXPECT_EQ(form->DCHighlight->Look(), mlNormal);
    // Tab cycles DC, USB, RS232, LED and wraps to DC, and BackTab goes back one. Arrow keys move
    // between circles and stay put where no circle lies that way.
    const struct {
        Key key;
        TBoardHighlight* marked;
    } steps[] = {
        {Key::Tab, form->DCHighlight},  // the first key shows where the focus is
        {Key::Tab, form->USBHighlight},     {Key::Tab, form->RS232Highlight},   {Key::Tab, form->LEDHighlight},
        {Key::Tab, form->DCHighlight},      {Key::BackTab, form->LEDHighlight}, {Key::Right, form->RS232Highlight},
        {Key::Right, form->RS232Highlight},  // nothing further right
        {Key::Left, form->USBHighlight},    {Key::Down, form->DCHighlight},     {Key::Up, form->USBHighlight},
    };
    for (const auto& step : steps) {
        Press(*form, step.key);
        ASSERT_EQ(Marked(), step.marked) << static_cast<int>(step.key);
        EXPECT_EQ(step.marked->Look(), mlActive);  // lit as hovering lights it
        // Only the marked circle shows the active look; every other circle shows the normal one.
        for (TBoardHighlight* other : {form->DCHighlight, form->USBHighlight, form->RS232Highlight, form->LEDHighlight})
            if (other != step.marked) {
                EXPECT_EQ(other->Look(), mlNormal) << other->Name();
            }
    }
    EXPECT_EQ(Popup(form->USBHighlight), nullptr);  // moving the focus opens nothing
}

TEST_F(KeyboardTest, EnterAndSpacePinThePopupAsAClickDoesAndEscapeActsAsDone) {
    for (Key open : {Key::Enter, Key::Space}) {
        // On the first pass Tab marks DC. On the second it moves on to USB, because the first
        // pass's Escape returned the mark to DC.
        Press(*form, Key::Tab);
        ASSERT_NE(Marked(), nullptr);
        TBoardHighlight* circle = Marked();
        Press(*form, open);
        TPopupForm* popup = Popup(circle);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->Visible());
        EXPECT_TRUE(circle->Pinned());
        EXPECT_EQ(app->ActiveForm(), popup);
        EXPECT_EQ(Marked(), nullptr);  // the focus is in the popup now
        // Escape hides the popup, makes the main form active again and puts the mark back on the
        // circle that opened it.
        Press(*popup, Key::Escape);
        EXPECT_FALSE(popup->Visible());
        EXPECT_EQ(app->ActiveForm(), form);
        EXPECT_EQ(Marked(), circle);  // back where it was
    }
}

TEST_F(KeyboardTest, PopupKeysStepThroughTheCirclesAndTheirPagesAndReachTheMainMenu) {
    Press(*form, Key::Tab);
    Press(*form, Key::Enter);  // the DC power connector's popup
    // Alt+Right and Alt+Left open the neighbouring circle's popup along DC, USB, RS232, and hide
    // the popup the key was pressed in.
    const struct {
        int key;
        TBoardHighlight* open;
    } steps[] = {
        {kKeyAlt | KeyCode(Key::Right), form->USBHighlight},
        {kKeyAlt | KeyCode(Key::Right), form->RS232Highlight},
        {kKeyAlt | KeyCode(Key::Left), form->USBHighlight},
        {kKeyAlt | KeyCode(Key::Right), form->RS232Highlight},
    };
    for (const auto& step : steps) {
        // The active form is read again on each step, since the key must go to whichever popup is
        // showing now.
        TForm* active = app->ActiveForm();
        ASSERT_NE(active, nullptr);
        Press(*active, step.key);
        ASSERT_NE(Popup(step.open), nullptr);
        EXPECT_TRUE(Popup(step.open)->Visible()) << step.open->Name();
        EXPECT_FALSE(active->Visible());
    }
    TPopupForm* serial = Popup(form->RS232Highlight);
    auto* pages = As<TPageControl>(form->FindComponent("PageControl1"));
    ASSERT_NE(pages, nullptr);
    const std::vector<TTabSheet*> sheets = pages->Pages();
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    // Ctrl+Tab cycles the serial popup's three pages 0, 1, 2 and wraps to 0; Ctrl+BackTab from 0
    // wraps to 2.
    for (auto [key, page] : {std::pair{kKeyCtrl | KeyCode(Key::Tab), 1},
                             {kKeyCtrl | KeyCode(Key::Tab), 2},
                             {kKeyCtrl | KeyCode(Key::Tab), 0},
                             {kKeyCtrl | KeyCode(Key::BackTab), 2}}) {
        Press(*serial, key);
        EXPECT_EQ(pages->ActivePage(), sheets[static_cast<size_t>(page)]);
    }
    // The main menu's access keys from the popup, which has no menu of its own: File, Options, Help.
    for (auto [letter, index] : {std::pair{'F', 0}, {'O', 1}, {'H', 2}}) {
        Press(*serial, kKeyAlt | letter);
        ASSERT_FALSE(desktop->OpenedMenus().empty());
        // OpenedMenus records the form and top-level index of each opened menu, so the last entry
        // must be the main form's menu at that letter's index.
        EXPECT_EQ(desktop->OpenedMenus().back(), (std::pair<const TForm*, int>{form, index})) << letter;
    }
    // The count is kept so the test can show that an Alt key matching no access key opens nothing.
    const size_t opened = desktop->OpenedMenus().size();
    Press(*serial, kKeyAlt | 'Q');  // no entry has that access key
    EXPECT_EQ(desktop->OpenedMenus().size(), opened);
}
