/*
 * Mirrors the core's accessibility description as ARIA on the page. NameNativeElement labels a
 * native control's element once. AccessibleElements keeps, under a painted control's element, one
 * div per visible, named windowless child, with its role, label, description, pressed state and a
 * registered action. Update builds a signature of the control and its children and rebuilds only
 * when it differs from the one last shown. Before rebuilding, the old divs are removed and their
 * actions forgotten, so no action number outlives its element.
 */
#include "ui/ws/web/webaccessible.h"

#include "ui/core/accessible.h"
#include "ui/ws/web/webcontext.h"
#include "ui/ws/web/webwindows.h"

namespace ui::web {

namespace {
// Label and Pane give an empty string, which callers test with *role to leave the role attribute
// unset.
const char* AriaRole(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Frame:
        case AccessibleRole::Dialog: return "dialog";
        case AccessibleRole::Group: return "group";
        case AccessibleRole::PushButton: return "button";
        case AccessibleRole::Text: return "textbox";
        case AccessibleRole::Image: return "img";
        case AccessibleRole::StatusBar: return "status";
        case AccessibleRole::PageTabList: return "tablist";
        case AccessibleRole::PageTab: return "tabpanel";  // the page; its tab is the tab list's button
        case AccessibleRole::Label:
        case AccessibleRole::Pane: break;
    }
    return "";
}

// Fields are split by 0x1f and each record is closed by 0x1e. A change in any field's text, or any
// state bit or bound, changes the string, which is all Update compares.
std::string Signature(const AccessibleInfo& info) {
    const TRect& b = info.bounds;
    return std::to_string(static_cast<int>(info.role)) + '\x1f' + info.name + '\x1f' + info.description + '\x1f' +
           std::to_string(info.states) + '\x1f' + std::to_string(b.left) + ',' + std::to_string(b.top) + ',' +
           std::to_string(b.right) + ',' + std::to_string(b.bottom) + '\x1e';
}
}  // namespace

void NameNativeElement(Element element, const TWinControl& control) {
    const AccessibleInfo info = control.Accessible();
    // A name from the core wins; without one, only a Text control is labelled, by the title
    // element of its form's window, and only when that window's handle is a FormHandle.
    if (!info.name.empty()) return SetElementAttribute(element, "aria-label", info.name);
    if (info.role != AccessibleRole::Text) return;
    const TForm* form = control.GetParentForm();
    if (auto* window = form ? dynamic_cast<const FormHandle*>(form->Handle()) : nullptr)
        SetElementAttribute(element, "aria-labelledby", window->TitleId());
}

AccessibleElements::~AccessibleElements() { Clear(); }

void AccessibleElements::Clear() {
    for (Element e : children_) RemoveElement(e);
    for (int a : actions_) ForgetAction(a);
    children_.clear();
    actions_.clear();
}

void AccessibleElements::Update() {
    const AccessibleInfo own = control_.Accessible();
    const std::vector<TControl*> children = control_.AccessibleChildren();
    std::vector<AccessibleInfo> infos;
    std::string signature = Signature(own);
    for (TControl* child : children) {
        infos.push_back(child->Accessible());
        signature += Signature(infos.back());
    }
    // Equal signatures leave the page untouched, so repeated calls cost only the string building.
    if (signature == shown_) return;
    shown_ = signature;
    if (const char* role = AriaRole(own.role); *role) SetElementAttribute(element_, "role", role);
    if (!own.name.empty()) SetElementAttribute(element_, "aria-label", own.name);
    Clear();
    const TPoint origin = control_.ClientOrigin();
    for (size_t i = 0; i < children.size(); ++i) {
        const AccessibleInfo& info = infos[i];
        // A part without a name (a picture) tells a screen reader nothing.
        if (info.states & asInvisible || info.name.empty()) continue;
        const Element e = CreateElement("div", element_, "accessible");
        // Child bounds are moved by the control's client origin to the element's own coordinates:
        // bounds at left 110, top 60 with origin (100, 50) are placed at (10, 10).
        PlaceElement(e, info.bounds.Offset(-origin.x, -origin.y));
        if (const char* role = AriaRole(info.role); *role) SetElementAttribute(e, "role", role);
        SetElementAttribute(e, "aria-label", info.name);
        if (!info.description.empty()) SetElementAttribute(e, "aria-description", info.description);
        if (info.role == AccessibleRole::PushButton)
            SetElementAttribute(e, "aria-pressed", info.states & asPressed ? "true" : "false");
        if (!info.action.empty()) {
            TControl* child = children[i];
            // The child is captured by pointer; Clear, at the next rebuild or on destruction,
            // forgets the action again.
            const int action = RegisterAction([child] { Shared().events->AccessibleActionRequested(*child); });
            actions_.push_back(action);
            SetElementAttribute(e, "data-action", std::to_string(action));
        }
        children_.push_back(e);
    }
}

}  // namespace ui::web
