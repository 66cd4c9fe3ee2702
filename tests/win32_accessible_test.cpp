// What the Windows accessibility interface tells a screen reader about our windows: the model's names,
// roles, states and places, windowless controls as child elements, native ones as objects of their own.
#include <gtest/gtest.h>

#include "ui/core/extctrls.h"
#include "ui/core/forms.h"
#include "ui/core/stdctrls.h"
#include "ui/ws/win32/win32widgetset.h"
#include "ui/ws/win32/win32windows.h"

#include <oleacc.h>

using namespace ui;
using win32::WindowOf;

namespace {

VARIANT Child(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::wstring Name(IAccessible& a, LONG id) {
    BSTR name = nullptr;
    if (a.get_accName(Child(id), &name) != S_OK) return L"";
    std::wstring text(name);
    SysFreeString(name);
    return text;
}

LONG Role(IAccessible& a, LONG id) {
    VARIANT role;
    VariantInit(&role);
    return a.get_accRole(Child(id), &role) == S_OK && role.vt == VT_I4 ? role.lVal : -1;
}

// Whether this system hands IAccessible objects across WM_GETOBJECT at all: the 64-bit Wine of the test
// machine cannot marshal the interface, not even for the system's own objects.
bool SystemMarshalsAccessibleObjects(::HWND window) {
    IAccessible* standard = nullptr;
    if (CreateStdAccessibleObject(window, static_cast<LONG>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&standard)) != S_OK)
        return false;
    const ::LRESULT marshalled = LresultFromObject(IID_IAccessible, 0, standard);
    standard->Release();
    if (FAILED(static_cast<HRESULT>(marshalled))) return false;
    IAccessible* back = nullptr;
    if (ObjectFromLresult(marshalled, IID_IAccessible, 0, reinterpret_cast<void**>(&back)) == S_OK && back) back->Release();
    return true;
}

IAccessible* ClientOf(const TWinControl* control) {
    IAccessible* a = nullptr;
    AccessibleObjectFromWindow(WindowOf(control), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&a));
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
    if (!SystemMarshalsAccessibleObjects(WindowOf(form))) GTEST_SKIP() << "IAccessible cannot be marshalled here";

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
    ASSERT_EQ(pane->accLocation(&x, &y, &w, &h, Child(1)), S_OK);
    const TPoint at = label->ClientToScreen({0, 0});
    EXPECT_EQ((std::vector<LONG>{x, y, w, h}), (std::vector<LONG>{at.x, at.y, 60, 13}));
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(pane->accHitTest(at.x + 2, at.y + 2, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 1);
    // The button: a native control, an object of its own window.
    IDispatch* button = nullptr;
    EXPECT_EQ(pane->get_accChild(Child(1), &button), S_FALSE);
    ASSERT_EQ(pane->get_accChild(Child(2), &button), S_OK);
    ASSERT_NE(button, nullptr);
    button->Release();
    pane->Release();
}
