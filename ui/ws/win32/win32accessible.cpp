#include "ui/ws/win32/win32accessible.h"

#include "ui/core/accessible.h"
#include "ui/ws/win32/childid.h"
#include "ui/ws/win32/win32screens.h"
#include "ui/ws/win32/win32oleacc.h"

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

// Apartments entered by this thread (OleApartment) that are still open.
thread_local int apartments = 0;

// The windowless child last announced as having the focus, so that a change of its name or states is not
// announced as a focus again.
struct AnnouncedFocus {
    ::HWND window = nullptr;
    LONG child = CHILDID_SELF;
};
AnnouncedFocus announced;

// Tells clients that `child` of `window`'s client area has the focus, once the window itself has it (the
// system announces the window first), or forgets it when it no longer has it.
void AnnounceFocus(::HWND window, LONG child, bool focused) {
    const bool known = announced.window == window && announced.child == child;
    if (!focused) {
        if (known) announced = {};
        return;
    }
    if (known || GetFocus() != window) return;
    announced = {window, child};
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, child);
}

bool HasWindow(const TControl& control) {
    const auto* windowed = dynamic_cast<const TWinControl*>(&control);
    return windowed && WindowOf(windowed);
}

// The control that has the keyboard focus is `control` or lies inside it.
bool HoldsFocus(const TControl& control) {
    if (control.Accessible().states & asFocused) return true;
    const TApplication* app = Application();
    for (const TControl* c = app ? app->FocusedControl() : nullptr; c; c = c->Parent())
        if (c == &control) return true;
    return false;
}

// IAccessible's interface id is written __uuidof(IAccessible) throughout: mingw-w64's oleacc import library
// defines IID_IAccessible as an import stub (code), which a link that takes it from there before libuuid's
// copy would pass for the id.

// The client area of one of our windows. It looks the control up by its window at every call, so a client
// that keeps the object after the window is gone gets an error rather than a dangling control.
class ClientAccessible final : public IAccessible {
public:
    ClientAccessible(::HWND window, const AccessibilityLibrary& library) : window_(window), library_(library) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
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
        return library_.AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                                   reinterpret_cast<void**>(parent));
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
        if (HasWindow(*c))
            return library_.AccessibleObjectFromWindow(WindowOf(static_cast<const TWinControl*>(c)),
                                                       static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                                       reinterpret_cast<void**>(out));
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
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Described(child, [&](const AccessibleInfo& info) { return Text(info.action, action); });
    }
    // The child that has the focus or holds what has it (a windowed one as its own object), else this
    // object itself when it has it.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_INVALIDARG;
        focus->vt = VT_EMPTY;
        TWinControl* control = Control();
        if (!control) return RPC_E_DISCONNECTED;
        const std::vector<TControl*> children = control->AccessibleChildren();
        for (size_t i = 0; i < children.size(); ++i) {
            if (!HoldsFocus(*children[i])) continue;
            const VARIANT id = ChildId(static_cast<LONG>(i + 1));
            IDispatch* object = nullptr;
            if (HasWindow(*children[i]) && get_accChild(id, &object) == S_OK) {
                focus->vt = VT_DISPATCH;
                focus->pdispVal = object;
            } else {
                *focus = id;
            }
            return S_OK;
        }
        if (!(control->Accessible().states & asFocused)) return S_FALSE;
        *focus = ChildId(CHILDID_SELF);
        return S_OK;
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
    // Asks the core for the action, which runs once this call has returned.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!Control()) return RPC_E_DISCONNECTED;
        TControl* c = Child(child);
        if (!c) return E_INVALIDARG;
        if (c->Accessible().action.empty() || !Events()) return DISP_E_MEMBERNOTFOUND;
        Events()->AccessibleActionRequested(*c);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~ClientAccessible() = default;
    HRESULT Text(const std::string& text, BSTR* out) const {
        if (!out) return E_INVALIDARG;
        *out = nullptr;
        if (text.empty()) return S_FALSE;
        *out = library_.SysAllocString(Widen(text).c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    TWinControl* Control() const { return IsWindow(window_) ? ControlOf(window_) : nullptr; }
    // The control a child id stands for: this one for CHILDID_SELF, else its child at that place (from 1).
    TControl* Child(const VARIANT& id) const {
        TWinControl* control = Control();
        if (!control || id.vt != VT_I4) return nullptr;
        if (id.lVal == CHILDID_SELF) return control;
        const std::vector<TControl*> children = control->AccessibleChildren();
        return id.lVal >= 1 && static_cast<size_t>(id.lVal) <= children.size()
                   ? children[static_cast<size_t>(id.lVal - 1)]
                   : nullptr;
    }
    template <class Answer> HRESULT Described(const VARIANT& id, Answer answer) const {
        if (!Control()) return RPC_E_DISCONNECTED;
        const TControl* c = Child(id);
        return c ? answer(c->Accessible()) : E_INVALIDARG;
    }

    ::HWND window_;
    const AccessibilityLibrary& library_;
    LONG references_ = 1;
};

}  // namespace

OleApartment::OleApartment() : entered_(SUCCEEDED(OleInitialize(nullptr))) {
    if (entered_) ++apartments;
}

OleApartment::~OleApartment() {
    if (!entered_) return;
    --apartments;
    OleUninitialize();
}

::LRESULT AnswerGetObject(::HWND window, ::WPARAM w, ::LPARAM l, TWinControl&) {
    if (static_cast<LONG>(l) != static_cast<LONG>(OBJID_CLIENT) || apartments == 0) return 0;
    const AccessibilityLibrary* library = Accessibility();
    if (!library) return 0;
    auto* object = new ClientAccessible(window, *library);
    const ::LRESULT result = library->LresultFromObject(__uuidof(IAccessible), w, object);
    object->Release();
    // An error is no answer: the system's default object then stands in, as clients read a failure.
    return FAILED(static_cast<HRESULT>(result)) ? 0 : result;
}

void AccessibleFocusArrived(::HWND window, const TWinControl& control) {
    const std::vector<TControl*> children = control.AccessibleChildren();
    for (size_t i = 0; i < children.size(); ++i)
        if (!HasWindow(*children[i]) && (children[i]->Accessible().states & asFocused))
            AnnounceFocus(window, static_cast<LONG>(i + 1), true);
}

void AccessibleFocusLeft(::HWND window) {
    if (announced.window == window) announced = {};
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
    // A windowed control's focus the system announces itself.
    if (id != CHILDID_SELF) AnnounceFocus(window, id, control.Accessible().states & asFocused);
}

}  // namespace ui::win32
