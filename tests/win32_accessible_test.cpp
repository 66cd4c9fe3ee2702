// What the Windows accessibility interface tells a screen reader about our windows: the model's names,
// roles, states and places, windowless controls as child elements, native ones as objects of their own;
// the focus and default actions of windowless ones; and the system's own answer where COM cannot take ours.
// Through the same COM path as a client in another process (LresultFromObject, ObjectFromLresult).
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "ui/core/extctrls.h"
#include "ui/core/forms.h"
#include "ui/core/stdctrls.h"
#include "ui/ws/win32/childid.h"
#include "ui/ws/win32/win32widgetset.h"
#include "ui/ws/win32/win32windows.h"

#include <oleacc.h>

using namespace ui;
using win32::ChildId;
using win32::WindowOf;

namespace {

std::wstring Name(IAccessible& a, LONG id) {
    BSTR name = nullptr;
    if (a.get_accName(ChildId(id), &name) != S_OK) return L"";
    std::wstring text(name);
    SysFreeString(name);
    return text;
}

std::wstring DefaultAction(IAccessible& a, LONG id) {
    BSTR action = nullptr;
    if (a.get_accDefaultAction(ChildId(id), &action) != S_OK) return L"";
    std::wstring text(action);
    SysFreeString(action);
    return text;
}

LONG Role(IAccessible& a, LONG id) {
    VARIANT role;
    VariantInit(&role);
    return a.get_accRole(ChildId(id), &role) == S_OK && role.vt == VT_I4 ? role.lVal : -1;
}

IAccessible* ClientOf(const TWinControl* control) {
    IAccessible* a = nullptr;
    AccessibleObjectFromWindow(WindowOf(control), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(&a));
    return a;
}

}  // namespace

TEST(Win32Accessible, WindowsAndTheirWindowlessControlsAreDescribedAsTheModelDescribesThem) {
    TApplication app(CreateWin32WidgetSet());
    auto* form = new TForm(&app);
    form->SetCaption("Technical Support");
    form->SetPosition(poDesigned);
    form->SetBounds(100, 100, 320, 240);
    auto* panel = new TPanel(form);
    panel->SetBounds(10, 10, 200, 100);
    panel->SetParent(form);
    auto* label = new TLabel(form);
    label->SetCaption("Pinout");
    label->SetBounds(5, 5, 60, 13);
    label->SetParent(panel);
    auto* close = new TButton(form);
    close->SetCaption("Close");
    close->SetBounds(5, 40, 75, 25);
    close->SetParent(panel);
    form->Show();
    app.ProcessMessages();

    IAccessible* window = ClientOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Name(*window, CHILDID_SELF), L"Technical Support");
    window->Release();

    IAccessible* pane = ClientOf(panel);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(Role(*pane, CHILDID_SELF), ROLE_SYSTEM_PANE);
    LONG count = 0;
    ASSERT_EQ(pane->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 2);
    // The label: a simple element of the panel, named as it reads, where it stands on the screen.
    EXPECT_EQ(Name(*pane, 1), L"Pinout");
    EXPECT_EQ(Role(*pane, 1), ROLE_SYSTEM_STATICTEXT);
    LONG x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(pane->accLocation(&x, &y, &w, &h, ChildId(1)), S_OK);
    const TPoint at = label->ClientToScreen({0, 0});
    EXPECT_EQ((std::vector<LONG>{x, y, w, h}), (std::vector<LONG>{at.x, at.y, 60, 13}));
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(pane->accHitTest(at.x + 2, at.y + 2, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 1);
    // The button: a native control, an object of its own window.
    IDispatch* button = nullptr;
    EXPECT_EQ(pane->get_accChild(ChildId(1), &button), S_FALSE);
    ASSERT_EQ(pane->get_accChild(ChildId(2), &button), S_OK);
    ASSERT_NE(button, nullptr);
    button->Release();
    pane->Release();
}

namespace {

// A windowless control that has the focus while `focused` is set, and counts its default action.
class Spot : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    AccessibleInfo Accessible() const override {
        AccessibleInfo info = TGraphicControl::Accessible();
        info.role = AccessibleRole::PushButton;
        info.name = Name();
        info.action = "Pin";
        if (focused) info.states |= asFocused;
        return info;
    }
    void DoAccessibleAction() override { ++actions; }
    bool focused = false;
    int actions = 0;
};

// The focus events of this process: window and child id.
std::vector<std::pair<::HWND, LONG>> focusEvents;

void CALLBACK RecordFocus(HWINEVENTHOOK, DWORD, ::HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT) focusEvents.emplace_back(window, child);
}

}  // namespace

TEST(Win32Accessible, AWindowlessControlsFocusIsAnnouncedOnceAfterItsWindowsAndItsActionRunsAfterTheCall) {
    TApplication app(CreateWin32WidgetSet());
    auto* form = new TForm(&app);
    form->SetPosition(poDesigned);
    form->SetBounds(100, 100, 320, 240);
    auto* board = new TPanel(form);
    board->SetBounds(10, 10, 200, 100);
    board->SetTabStop(true);
    board->SetParent(form);
    auto* a = new Spot(form);
    a->SetName("A");
    a->SetBounds(5, 5, 20, 20);
    a->SetParent(board);
    auto* b = new Spot(form);
    b->SetName("B");
    b->SetBounds(40, 5, 20, 20);
    b->SetParent(board);
    form->Show();
    app.ProcessMessages();
    const ::HWND window = WindowOf(board);
    focusEvents.clear();
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, RecordFocus,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    // Marked before its window has the focus: announced once the window is.
    b->focused = true;
    AccessibleChanged(*b);
    board->SetFocus();
    app.ProcessMessages();
    // Moved, and then only changed: announced once.
    b->focused = false;
    AccessibleChanged(*b);
    a->focused = true;
    AccessibleChanged(*a);
    AccessibleChanged(*a);
    app.ProcessMessages();
    UnhookWinEvent(hook);
    EXPECT_EQ(focusEvents, (std::vector<std::pair<::HWND, LONG>>{{window, CHILDID_SELF}, {window, 2}, {window, 1}}));

    IAccessible* pane = ClientOf(board);
    ASSERT_NE(pane, nullptr);
    VARIANT focus;
    VariantInit(&focus);
    ASSERT_EQ(pane->get_accFocus(&focus), S_OK);
    EXPECT_EQ(std::make_pair(focus.vt, focus.lVal), std::make_pair(VARTYPE{VT_I4}, LONG{1}));
    a->focused = false;  // the window's own focus then
    ASSERT_EQ(pane->get_accFocus(&focus), S_OK);
    EXPECT_EQ(std::make_pair(focus.vt, focus.lVal), std::make_pair(VARTYPE{VT_I4}, LONG{CHILDID_SELF}));
    // The window holds the focus: for its form, it is a child object of its own.
    IAccessible* main = ClientOf(form);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_DISPATCH);
    VariantClear(&focus);
    main->Release();

    EXPECT_EQ(DefaultAction(*pane, 2), L"Pin");
    EXPECT_EQ(DefaultAction(*pane, CHILDID_SELF), L"");
    EXPECT_EQ(pane->accDoDefaultAction(ChildId(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(pane->accDoDefaultAction(ChildId(3)), E_INVALIDARG);
    ASSERT_EQ(pane->accDoDefaultAction(ChildId(2)), S_OK);
    EXPECT_EQ(b->actions, 0);  // the client is not held while it runs
    app.ProcessMessages();
    EXPECT_EQ(b->actions, 1);
    pane->Release();
}

// Where COM is not ours to use, the window answers as the system does without us (0: its default object
// stands in), never with an error.
TEST(Win32Accessible, WhereComIsNotApartmentThreadedTheSystemAnswers) {
    auto answer = [] {
        TApplication app(CreateWin32WidgetSet());
        auto* form = new TForm(&app);
        form->SetCaption("Setup");
        form->Show();
        app.ProcessMessages();
        return SendMessageW(WindowOf(form), WM_GETOBJECT, 0, static_cast<::LPARAM>(OBJID_CLIENT));
    };
    ASSERT_GT(answer(), 0);  // ours, where COM takes it
    // A thread of the multithreaded apartment: clients would call our objects from any thread.
    ::LRESULT inMultithreaded = -1;
    std::thread([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        inMultithreaded = answer();
        CoUninitialize();
    }).join();
    EXPECT_EQ(inMultithreaded, 0);
}
