// The native Windows controls as the model asks for them: the default button, a memo's text changing under
// the user, the rich text, the tab order of the keyboard, a menu entry's shortcut, the pages of a tab
// control, and a change of the screen's scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "native_cases.h"
#include "ui/core/comctrls.h"
#include "ui/core/forms.h"
#include "ui/ws/win32/win32widgetset.h"
#include "ui/ws/win32/win32windows.h"

#include <commctrl.h>
#include <richedit.h>

using namespace ui;
using win32::WindowOf;

namespace {

// Runs the shared native-form fixture on the Win32 widget set; form, app, Add and Bounds come from
// NativeFormTest.
class Win32ControlsTest : public NativeFormTest {
protected:
    Win32ControlsTest() : NativeFormTest(CreateWin32WidgetSet()) {}
};

// The keys that reach a control's own window procedure, put in front of it.
std::vector<::WPARAM> keysReached;
// The edit window's own procedure, saved when NoteKeysReached is put in front of it; every message
// is passed on to it unchanged.
WNDPROC controlProc = nullptr;
::LRESULT CALLBACK NoteKeysReached(::HWND window, UINT message, ::WPARAM w, ::LPARAM l) {
    // Only WM_KEYDOWN is noted, by its virtual-key code, before the control's own procedure sees
    // it.
    if (message == WM_KEYDOWN) keysReached.push_back(w);
    return CallWindowProcW(controlProc, window, message, w, l);
}

TEST_F(Win32ControlsTest, TheDefaultButtonIsTheDefaultPushButtonAndClicksReachTheModel) {
    auto* ok = Add<TButton>(Bounds(8, 8, 75, 25));
    auto* other = Add<TButton>(Bounds(90, 8, 75, 25));
    ok->SetDefault(true);
    int clicks = 0;
    other->OnClick = TNotifyEvent([&](TObject*) { ++clicks; }, nullptr);
    form->Show();
    // BS_TYPEMASK keeps only the button-type bits of the style, so other style bits do not affect
    // the comparison.
    auto type = [](TButton* b) { return GetWindowLongW(WindowOf(b), GWL_STYLE) & BS_TYPEMASK; };
    EXPECT_EQ(type(ok), BS_DEFPUSHBUTTON);
    EXPECT_EQ(type(other), BS_PUSHBUTTON);
    // Moving the default must clear BS_DEFPUSHBUTTON on the old button as well as set it on the
    // new one.
    ok->SetDefault(false);
    other->SetDefault(true);
    EXPECT_EQ(type(ok), BS_PUSHBUTTON);
    EXPECT_EQ(type(other), BS_DEFPUSHBUTTON);
    // The click count is checked only after ProcessMessages, so the click may reach the model
    // through a posted message.
    SendMessageW(WindowOf(other), BM_CLICK, 0, 0);
    app.ProcessMessages();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Win32ControlsTest, AMemoRewrittenLineByLineKeepsTheUsersSelectionAndTheLinesInView) {
    auto* memo = Add<TMemo>(Bounds(8, 8, 200, 60));
    memo->SetScrollBars(ssVertical);
    for (int i = 0; i < 40; ++i) memo->Lines().Add("Channel " + std::to_string(i) + "\t" + std::to_string(1000 + i));
    form->Show();
    ::HWND edit = WindowOf(memo);
    SendMessageW(edit, EM_LINESCROLL, 0, 20);
    const ::LRESULT line21 = SendMessageW(edit, EM_LINEINDEX, 21, 0);
    SendMessageW(edit, EM_SETSEL, line21, line21 + 9);  // "Channel 2" of "Channel 21"
    memo->Lines().Put(3, "Channel 3\t99");              // above the selection: one character shorter
    memo->Lines().Put(21, "Channel 21\t2021");          // behind the selected characters, on their line
    app.ProcessMessages();
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<::WPARAM>(&start), reinterpret_cast<::LPARAM>(&end));
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 20);
    EXPECT_EQ(static_cast<::LRESULT>(start), line21 - 2);
    EXPECT_EQ(static_cast<::LRESULT>(end), line21 - 2 + 9);
    wchar_t text[64] = {};
    *reinterpret_cast<WORD*>(text) = 63;
    // EM_GETLINE does not terminate the text, so the zero goes at the count of characters it
    // returns.
    text[SendMessageW(edit, EM_GETLINE, 21, reinterpret_cast<::LPARAM>(text))] = 0;
    EXPECT_STREQ(text, L"Channel 21\t2021");
}

TEST_F(Win32ControlsTest, AMemoShowsTheScrollBarsItAsksForWhetherOrNotTheTextFitsAndNoOthers) {
    form->SetWidth(500);
    const auto memos = AddMemoForEachCase(*form);
    form->Show();
    auto shown = [](::HWND window, LONG bar) {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        // A bar counts as shown only if GetScrollBarInfo succeeds and the state of the bar as a
        // whole, rgstate[0], lacks STATE_SYSTEM_INVISIBLE.
        return GetScrollBarInfo(window, bar, &info) && !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    };
    for (const auto& [c, memo] : memos) {
        // Each failure names the case's scroll style and whether its text fits.
        SCOPED_TRACE(testing::Message() << "style " << int{c->style} << (c->textFits ? ", text fits" : ""));
        EXPECT_EQ(shown(WindowOf(memo), OBJID_VSCROLL), c->vertical);
        EXPECT_EQ(shown(WindowOf(memo), OBJID_HSCROLL), c->horizontal);
    }
}

TEST_F(Win32ControlsTest, AKindWithoutAFactoryOfItsOwnTakesItsBaseClassesOrIsPainted) {
    auto* button = Add<TButton>(Bounds(8, 8, 75, 25));
    auto* command = Add<TCommandButton>(Bounds(90, 8, 75, 25));
    auto* gauge = Add<TGauge>(Bounds(170, 8, 75, 25));
    form->Show();
    auto windowClass = [](TWinControl* c) {
        wchar_t name[64] = {};
        GetClassNameW(WindowOf(c), name, 64);
        return std::wstring(name);
    };
    EXPECT_EQ(windowClass(button), L"Button");
    // TCommandButton's window is expected to be a native button like TButton's, and TGauge's a
    // window of the class SettingsPainted.
    EXPECT_EQ(windowClass(command), L"Button");
    EXPECT_EQ(windowClass(gauge), L"SettingsPainted");
}

TEST_F(Win32ControlsTest, RichTextWrapsInsideItsVisibleAreaBesideTheScrollBar) {
    auto* rich = Add<TRichEdit>(Bounds(8, 8, 200, 60));
    rich->SetScrollBars(ssVertical);
    TRichDocument document;
    std::string words;
    for (int i = 0; i < 40; ++i) words += "jumpers and settings ";
    // One paragraph of one run, 40 copies of a 21-character phrase (840 characters) in 20-point
    // Tahoma, long enough to wrap and to need the vertical bar.
    document.Paragraphs = {{{words, "Tahoma", 20, false, clBlack}}};
    rich->SetDocument(document);
    form->Show();
    ::HWND window = WindowOf(rich);
    RECT client;
    // The client rectangle leaves out the scroll bar, so client.right is the edge beside it.
    GetClientRect(window, &client);  // without the scroll bar
    const ::LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    ASSERT_GT(length, 0);
    ::LONG rightmost = 0;
    for (::LRESULT at = 0; at < length; ++at) {
        POINTL where{};
        // For a rich edit, EM_POSFROMCHAR takes a POINTL pointer in wParam and the character index
        // in lParam, and fills in the character's position in client coordinates.
        SendMessageW(window, EM_POSFROMCHAR, reinterpret_cast<::WPARAM>(&where), at);
        rightmost = std::max(rightmost, where.x);
    }
    // Every character begins before the scroll bar, and in the margin nothing begins.
    EXPECT_LT(rightmost, client.right - 4);
}

TEST_F(Win32ControlsTest, RichTextShowsTheDocumentsTextAndBoldOnlyWhereTheDocumentHasIt) {
    auto* rich = Add<TRichEdit>(Bounds(8, 8, 300, 120));
    TRichDocument document;
    document.Paragraphs = {
        {{"Title {1}", "Arial", 28, true, clRed}},
        {{"plain \xC3\xA9t\xC3\xA9\t", "", 20, false, clBlack}, {"C:\\", "Tahoma", 20, true, clBlack}}};
    rich->SetDocument(document);
    form->Show();
    ::HWND window = WindowOf(rich);
    wchar_t shown[256] = {};
    // The size is in bytes (512 here), GT_USECRLF gives each paragraph end as \r\n, and code page
    // 1200 asks for UTF-16.
    GETTEXTEX get{sizeof shown, GT_USECRLF, 1200, nullptr, nullptr};
    SendMessageW(window, EM_GETTEXTEX, reinterpret_cast<::WPARAM>(&get), reinterpret_cast<::LPARAM>(shown));
    // The document's UTF-8 text comes back as UTF-16, and the two paragraphs are joined by one
    // line break.
    EXPECT_STREQ(shown, L"Title {1}\r\nplain \u00E9t\u00E9\tC:\\");
    // Selects the one character at `at` and reads the bold effect of that selection's format.
    auto bold = [&](int at) {
        SendMessageW(window, EM_SETSEL, at, at + 1);
        CHARFORMAT2W format{};
        format.cbSize = sizeof format;
        SendMessageW(window, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<::LPARAM>(&format));
        return (format.dwEffects & CFE_BOLD) != 0;
    };
    EXPECT_TRUE(bold(0));
    EXPECT_FALSE(bold(11));  // "plain"
    EXPECT_TRUE(bold(22));   // "C:\"
    CHARFORMAT2W standard{};
    standard.cbSize = sizeof standard;
    // The control's default character format must not be bold, though the document's first run is.
    SendMessageW(window, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<::LPARAM>(&standard));
    EXPECT_EQ(standard.dwEffects & CFE_BOLD, 0u);
}

TEST_F(Win32ControlsTest, TabAndShiftTabFollowTheModelsTabOrderNotTheWindowsOrder) {
    auto* a = Add<TButton>(Bounds(8, 8, 75, 25));
    auto* b = Add<TButton>(Bounds(8, 40, 75, 25));
    auto* c = Add<TButton>(Bounds(8, 72, 75, 25));
    c->SetTabOrder(0);  // c, a, b
    form->Show();
    c->SetFocus();
    const struct {
        bool shift;
        TButton* focused;
    } steps[] = {{false, a}, {false, b}, {false, c}, {true, b}, {true, a}};
    for (const auto& step : steps) {
        // Posting a key does not change the keyboard state, so Shift is set in this thread's state
        // by hand before each Tab.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = step.shift ? 0x80 : 0;
        SetKeyboardState(keys);
        // Posted to the window of the control the model has focused, so each step starts where the
        // previous one left the focus.
        PostMessageW(WindowOf(app.FocusedControl()), WM_KEYDOWN, VK_TAB, 1);
        app.ProcessMessages();
        // The native focus and the model's focused control must agree; Top tells which of the
        // three buttons was expected.
        EXPECT_EQ(GetFocus(), WindowOf(step.focused)) << step.focused->Top();
        EXPECT_EQ(app.FocusedControl(), step.focused) << step.focused->Top();
    }
}

TEST_F(Win32ControlsTest, AMenuEntryShowsItsShortCutAndItsKeyReachesTheCoreBeforeTheFocusedControl) {
    int saves = 0;
    AddSaveMenu(*form, saves);
    auto* memo = Add<TMemo>(Bounds(8, 8, 200, 100));
    memo->Lines().Add("one");
    form->Show();
    memo->SetFocus();
    app.ProcessMessages();

    wchar_t text[64] = {};
    // The first entry of the first menu, whose text carries the shortcut after a tab.
    GetMenuStringW(GetSubMenu(GetMenu(WindowOf(form)), 0), 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"&Save\tCtrl+S");

    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // Ctrl is held for both posted keys and released after them, so the tests that follow do not
    // see it down.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    ::HWND edit = WindowOf(memo);
    keysReached.clear();
    // Puts NoteKeysReached in front of the edit's window procedure; the procedure it replaces is
    // kept in controlProc for it to call.
    controlProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoteKeysReached)));
    for (::WPARAM key : {'S', 'A'}) {
        PostMessageW(edit, WM_KEYDOWN, key, 1);
        app.ProcessMessages();
    }
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    // Ctrl+S ran the Save entry once and never reached the edit's procedure.
    EXPECT_EQ(saves, 1);
    // Ctrl+A is no entry's: the edit control has it.
    EXPECT_EQ(keysReached, std::vector<::WPARAM>{'A'});
}

TEST_F(Win32ControlsTest, ChoosingATabShowsItsPageAndHidesTheOthers) {
    auto* pages = Add<TPageControl>(Bounds(8, 8, 200, 150));
    auto* first = new TTabSheet(form);
    first->SetCaption("RJ12");
    first->SetParent(pages);
    auto* second = new TTabSheet(form);
    second->SetCaption("RJ45");
    second->SetParent(pages);
    form->Show();
    ::HWND tabs = WindowOf(pages);
    ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    RECT tab{};
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<::LPARAM>(&tab));
    // The click aims at the centre of the second tab; the mouse message's lParam holds the client
    // y in its high word and x in its low word.
    const ::LPARAM at = (((tab.top + tab.bottom) / 2) << 16) | ((tab.left + tab.right) / 2);  // client x, y
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(tabs, WM_LBUTTONUP, 0, at);
    app.ProcessMessages();
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_TRUE(IsWindowVisible(WindowOf(second)));
    EXPECT_FALSE(IsWindowVisible(WindowOf(first)));
}

TEST_F(Win32ControlsTest, OnAChangeOfScaleTheWindowTakesTheSuggestedPlaceAndItsControlsTheirsAgain) {
    auto* button = Add<TButton>(Bounds(8, 8, 75, 25));
    form->Show();
    RECT suggested{200, 150, 520, 390};
    // The new scale in wParam is 96 dpi on both axes; lParam points to the rectangle the system
    // suggests for the window.
    SendMessageW(WindowOf(form), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<::LPARAM>(&suggested));
    app.ProcessMessages();
    // The model learns the new place as from any move, and the controls stand where the model has them.
    EXPECT_EQ(form->BoundsRect(), (TRect{200, 150, 520, 390}));
    RECT shown;
    GetWindowRect(WindowOf(button), &shown);
    // With no source window, the button's screen rectangle, taken as two points, is mapped into
    // the form's client coordinates, where the model keeps its bounds.
    MapWindowPoints(nullptr, WindowOf(form), reinterpret_cast<POINT*>(&shown), 2);
    EXPECT_EQ((TRect{shown.left, shown.top, shown.right, shown.bottom}), button->BoundsRect());
    EXPECT_TRUE(IsWindowVisible(WindowOf(button)));
}

TEST_F(Win32ControlsTest, BeforeAMoveToAMonitorOfAnotherScaleTheWindowAsksForItsSizeThere) {
    form->Show();
    SIZE size{form->Width(), form->Height()};  // what the system proposes: the window's size as it is
    // wParam is the new DPI, 192 or twice 96; a true result says the window filled in the size
    // itself.
    ASSERT_TRUE(SendMessageW(WindowOf(form), WM_GETDPISCALEDSIZE, 192, reinterpret_cast<::LPARAM>(&size)));
    // The client area twice the model's, in the frame a window of its style has at 200 %.
    const FrameMetrics frame = win32::FrameOf(win32::StyleOf(*form), false, 2.0);
    // For a client area 300 wide, say, the expected width is 600 plus the frame's left and right
    // at a scale of 2.0.
    EXPECT_EQ(size.cx, frame.left + 2 * form->ClientWidth() + frame.right);
    EXPECT_EQ(size.cy, frame.top + 2 * form->ClientHeight() + frame.bottom);
}

}  // namespace
