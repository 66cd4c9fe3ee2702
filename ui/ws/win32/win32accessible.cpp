#include "ui/ws/win32/win32accessible.h"

#include <oleacc.h>

#include "ui/core/accessible.h"
#include "ui/ws/win32/win32dpi.h"

namespace ui::win32 {

namespace {

LONG RoleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Frame: return ROLE_SYSTEM_CLIENT;
        case AccessibleRole::Dialog: return ROLE_SYSTEM_DIALOG;
        case AccessibleRole::Group: return ROLE_SYSTEM_GROUPING;
        case AccessibleRole::Pane: return ROLE_SYSTEM_PANE;
        case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
        case AccessibleRole::Text: return ROLE_SYSTEM_TEXT;
        case AccessibleRole::Label: return ROLE_SYSTEM_STATICTEXT;
        case AccessibleRole::Image: return ROLE_SYSTEM_GRAPHIC;
        case AccessibleRole::StatusBar: return ROLE_SYSTEM_STATUSBAR;
        case AccessibleRole::PageTabList: return ROLE_SYSTEM_PAGETABLIST;
        case AccessibleRole::PageTab: return ROLE_SYSTEM_PAGETAB;
    }
    return ROLE_SYSTEM_CLIENT;
}

LONG StatesOf(AccessibleStates states) {
    LONG s = 0;
    if (states & asFocusable) s |= STATE_SYSTEM_FOCUSABLE;
    if (states & asFocused) s |= STATE_SYSTEM_FOCUSED;
    if (states & asPressed) s |= STATE_SYSTEM_PRESSED;
    if (states & asInvisible) s |= STATE_SYSTEM_INVISIBLE;
    if (states & asUnavailable) s |= STATE_SYSTEM_UNAVAILABLE;
    if (states & asReadOnly) s |= STATE_SYSTEM_READONLY;
    if (states & asDefault) s |= STATE_SYSTEM_DEFAULT;
    return s;
}

HRESULT Text(const std::string& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocString(Widen(text).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The client area of one of our windows. It looks the control up by its window at every call, so a client
// that keeps the object after the window is gone gets an error rather than a dangling control.
class ClientAccessible final : public IAccessible {
public:
    explicit ClientAccessible(::HWND window) : window_(window) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: clients of IAccessible call it directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_INVALIDARG;
        return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        TWinControl* control = Control();
        if (!control || !count) return control ? E_INVALIDARG : RPC_E_DISCONNECTED;
        *count = static_cast<LONG>(control->AccessibleChildren().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_INVALIDARG;
        *out = nullptr;
        const TControl* c = Child(child);
        if (!c) return E_INVALIDARG;
        // A windowed child is an object of its own window; a windowless one a simple element of this one.
        if (auto* w = dynamic_cast<const TWinControl*>(c); w && WindowOf(w))
            return AccessibleObjectFromWindow(WindowOf(w), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void**>(out));
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Described(child, [&](const AccessibleInfo& info) { return Text(info.name, name); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Described(child, [&](const AccessibleInfo& info) { return Text(info.text, value); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Described(child, [&](const AccessibleInfo& info) { return Text(info.description, description); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Described(child, [&](const AccessibleInfo& info) {
            if (!role) return E_INVALIDARG;
            role->vt = VT_I4;
            role->lVal = RoleOf(info.role);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Described(child, [&](const AccessibleInfo& info) {
            if (!state) return E_INVALIDARG;
            state->vt = VT_I4;
            state->lVal = StatesOf(info.states);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return Described(child, [&](const AccessibleInfo& info) {
            if (!left || !top || !width || !height) return E_INVALIDARG;
            const TRect onScreen = ModelToScreen(info.bounds, DesktopMonitors());
            *left = onScreen.left;
            *top = onScreen.top;
            *width = onScreen.Width();
            *height = onScreen.Height();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* at) override {
        TWinControl* control = Control();
        if (!control || !at) return control ? E_INVALIDARG : RPC_E_DISCONNECTED;
        const std::vector<TControl*> children = control->AccessibleChildren();
        const TPoint point = ScreenToModel(TPoint{static_cast<int>(x), static_cast<int>(y)}, DesktopMonitors());
        // The topmost child under the point: later children lie above earlier ones.
        for (size_t i = children.size(); i-- > 0;)
            if (children[i]->Visible() && children[i]->Accessible().bounds.Contains(point)) {
                at->vt = VT_I4;
                at->lVal = static_cast<LONG>(i + 1);
                return S_OK;
            }
        at->vt = VT_I4;
        at->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return Text({}, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG*) override { return Text({}, file); }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override { return Text({}, shortcut); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override { return Text({}, action); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_INVALIDARG;
        focus->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_INVALIDARG;
        selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT* end) override {
        if (end) end->vt = VT_EMPTY;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~ClientAccessible() = default;
    TWinControl* Control() const { return IsWindow(window_) ? ControlOf(window_) : nullptr; }
    // The control a child id stands for: this one for CHILDID_SELF, else its child at that place (from 1).
    const TControl* Child(const VARIANT& id) const {
        TWinControl* control = Control();
        if (!control || id.vt != VT_I4) return nullptr;
        if (id.lVal == CHILDID_SELF) return control;
        const std::vector<TControl*> children = control->AccessibleChildren();
        return id.lVal >= 1 && static_cast<size_t>(id.lVal) <= children.size() ? children[static_cast<size_t>(id.lVal - 1)] : nullptr;
    }
    template <class Answer> HRESULT Described(const VARIANT& id, Answer answer) const {
        if (!Control()) return RPC_E_DISCONNECTED;
        const TControl* c = Child(id);
        return c ? answer(c->Accessible()) : E_INVALIDARG;
    }

    ::HWND window_;
    LONG references_ = 1;
};

}  // namespace

::LRESULT AnswerGetObject(::HWND window, ::WPARAM w, ::LPARAM l, TWinControl&) {
    if (static_cast<LONG>(l) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    auto* object = new ClientAccessible(window);
    const ::LRESULT result = LresultFromObject(IID_IAccessible, w, object);
    object->Release();
    return result;
}

void NotifyAccessibleChange(const TControl& control) {
    // A windowless control is a child element of the nearest windowed control around it.
    const TControl* child = &control;
    const TWinControl* holder = dynamic_cast<const TWinControl*>(&control);
    LONG id = CHILDID_SELF;
    if (!holder || !WindowOf(holder)) {
        holder = control.Parent();
        if (!holder || !WindowOf(holder)) return;
        const std::vector<TControl*> children = holder->AccessibleChildren();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i] == child) id = static_cast<LONG>(i + 1);
        if (id == CHILDID_SELF) return;
    }
    ::HWND window = WindowOf(holder);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, id);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, id);
}

}  // namespace ui::win32
