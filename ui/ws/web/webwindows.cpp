/*
 * Keeps each form as a positioned element with a caption, close button, menu bar and client
 * element, and each child control as an element inside its parent's container. Put is the only
 * place a form's element is moved: it places the element, lays out the frame parts, repaints, and
 * queues a geometry report to the core through Tell. Two static lists hold every live form, for
 * FollowWorkArea, and forms shown but not yet painted, for AnyAwaitsPaint. Destructors remove a
 * handle from both lists and drop the reports queued about its control. Maximising is done here:
 * state_ and restored_ record the window manager's view.
 */
#include "ui/ws/web/webwindows.h"

#include <algorithm>

#include "ui/ws/web/webcontext.h"

namespace ui::web {

namespace {
// Frame sizes in model units: the caption or tool caption is added to the top border, and the menu
// bar is added below it.
constexpr int kBorder = 3, kCaption = 20, kToolCaption = 16, kMenuBar = 20;

std::vector<FormHandle*>& AwaitingPaint() {
    static std::vector<FormHandle*> forms;
    return forms;
}

std::vector<FormHandle*>& AllForms() {
    static std::vector<FormHandle*> forms;
    return forms;
}
}  // namespace

// A sizeable form with a menu bar gives {3, 43, 3, 3}. bsNone returns an empty frame before the
// menu bar is counted.
FrameMetrics FrameOf(const TForm& form) {
    FrameMetrics f;
    switch (form.BorderStyle()) {
        case bsNone: return f;
        case bsToolWindow:
        case bsSizeToolWin: f = {kBorder, kBorder + kToolCaption, kBorder, kBorder}; break;
        case bsSingle:
        case bsDialog:
        case bsSizeable: f = {kBorder, kBorder + kCaption, kBorder, kBorder}; break;
    }
    if (form.HasMenuBar()) f.top += kMenuBar;
    return f;
}

Element ContainerOf(const TWinControl* control) {
    // No control, no handle yet, or a handle that is not an element all place children on the
    // desktop.
    if (!control || !control->Handle()) return kDesktop;
    if (auto* h = dynamic_cast<ElementHandle*>(control->Handle())) return h->Container();
    return kDesktop;
}

// ---------------------------------------------------------------- forms

FormHandle::FormHandle(TForm& form)
        : form_(form),
          outer_(CreateElement("div", kDesktop, "form")),
          caption_(CreateElement("div", outer_, "caption")),
          title_(CreateElement("span", caption_, "title")),
          closeBox_(CreateElement("button", caption_, "close")),
          menuBar_(CreateElement("div", outer_, "menubar")),
          client_(CreateElement("div", outer_, "client")),
          closeAction_(RegisterAction([this] { Shared().events->CloseRequested(form_); })),
          surface_(form, client_) {
    // Registers the outer element in the shared map as standing for this form.
    Shared().controls[outer_] = &form;
    SetElementAttribute(outer_, "data-form", "");
    SetElementAttribute(outer_, "role", "dialog");
    SetElementAttribute(title_, "id", TitleId());
    SetElementAttribute(closeBox_, "data-action", std::to_string(closeAction_));
    SetElementAttribute(closeBox_, "aria-label", "Close");
    SetElementAttribute(closeBox_, "tabindex", "-1");
    SetElementText(closeBox_, "\u2715");
    SetElementAttribute(menuBar_, "role", "menubar");
    // Hidden until SetVisible(true); StyleChanged sets the border attribute, close box and first
    // layout.
    ShowElement(outer_, false);
    StyleChanged();
    AllForms().push_back(this);
}

FormHandle::~FormHandle() {
    std::erase(AllForms(), this);
    std::erase(AwaitingPaint(), this);
    // Reports about this form are dropped so that none is delivered once the form's handle is
    // gone.
    std::erase_if(Shared().reports, [this](const Context::Report& r) { return r.about == &form_; });
    if (Shared().active == &form_) Shared().active = nullptr;
    CloseMenus();
    for (int a : menuActions_) ForgetAction(a);
    ForgetAction(closeAction_);
    Shared().controls.erase(outer_);
    RemoveElement(outer_);
}

bool FormHandle::AnyAwaitsPaint() {
    // Forms that have painted or are hidden are pruned here, so the list only shrinks when polled.
    std::erase_if(AwaitingPaint(), [](FormHandle* f) { return f->surface_.Painted() || !f->form_.Visible(); });
    return !AwaitingPaint().empty();
}

void FormHandle::FollowWorkArea() {
    for (FormHandle* f : AllForms())
        if (f->state_ == wsMaximized) f->Put(Application()->WS().MonitorOf(f->placed_).workArea);
}

void FormHandle::MoveBy(int dx, int dy) {
    if (state_ != wsMaximized) Put(placed_.Offset(dx, dy));
}

void FormHandle::Put(const TRect& outer) {
    const FrameMetrics frame = FrameOf(form_);
    placed_ = outer;
    PlaceElement(outer_, outer);
    Layout();
    surface_.Invalidate();
    TForm* form = &form_;
    // The frame is captured as it is at this call and goes to the core with the new outer bounds.
    Tell(form_, [form, outer, frame] { Shared().events->FormGeometryChanged(*form, outer, frame); });
}

void FormHandle::Layout() {
    const FrameMetrics f = FrameOf(form_);
    const int width = placed_.Width(), height = placed_.Height();
    const int menu = form_.HasMenuBar() ? kMenuBar : 0;
    // The caption lies inside the top border and above the menu bar: with top 43, border 3 and
    // menu 20, it is 20 tall. With bsNone it is 0 and hidden.
    const int caption = std::max(0, f.top - f.left - menu);
    PlaceElement(caption_, Bounds(f.left, f.left, width - f.left - f.right, caption));
    ShowElement(caption_, caption > 0);
    // The menu bar sits directly above the client area.
    PlaceElement(menuBar_, Bounds(f.left, f.top - menu, width - f.left - f.right, menu));
    ShowElement(menuBar_, menu > 0);
    PlaceElement(client_,
                 Bounds(f.left, f.top, std::max(0, width - f.left - f.right), std::max(0, height - f.top - f.bottom)));
}

void FormHandle::SetBounds(const TRect& r) {
    // A maximised window keeps its place: where it is asked to go is where it goes back to when restored.
    if (state_ == wsMaximized)
        restored_ = r;
    else if (r != placed_)
        Put(r);
}

void FormHandle::SetVisible(bool v) {
    ShowElement(outer_, v);
    if (!v) {
        CloseMenus();
        if (Shared().active == &form_) {
            // The next form in stacking order other than this one becomes active; if there is
            // none, nothing is active.
            const std::vector<TForm*> shown = Application()->Screen().StackingOrder();
            TForm* next = nullptr;
            for (TForm* f : shown)
                if (f != &form_) {
                    next = f;
                    break;
                }
            ActivateWindow(next);
        }
        return;
    }
    // The order on showing: style and stacking first, then mark unpainted and add to the awaiting
    // list so PaintPending stays true until the first paint, and activation last.
    StyleChanged();
    Raise();
    surface_.Unpaint();
    surface_.Invalidate();
    AwaitingPaint().push_back(this);
    ActivateWindow(&form_);
}

void FormHandle::SetText(const std::string& s) {
    SetElementText(title_, s);
    SetElementAttribute(outer_, "aria-label", s);
}

void FormHandle::StyleChanged() {
    const TBorderStyle style = form_.BorderStyle();
    SetElementAttribute(outer_, "data-border",
                        style == bsNone                                   ? "none"
                        : style == bsToolWindow || style == bsSizeToolWin ? "tool"
                                                                          : "normal");
    ShowElement(closeBox_, form_.CaptionButtons() & biSystemMenu);
    // The page is the one screen: a maximised window covers its work area.
    if (form_.WindowState() == wsMaximized && form_.Visible() && state_ != wsMaximized) {
        restored_ = placed_;
        state_ = wsMaximized;
        Put(Application()->WS().MonitorOf(placed_).workArea);
        TForm* form = &form_;
        Tell(form_, [form] { Shared().events->FormStateChanged(*form, wsMaximized); });
    } else if (form_.WindowState() == wsNormal && state_ == wsMaximized) {
        state_ = wsNormal;
        Put(restored_);
        TForm* form = &form_;
        Tell(form_, [form] { Shared().events->FormStateChanged(*form, wsNormal); });
    } else {
        // Any other state only relays out the frame for the new border style or menu.
        Layout();
    }
}

// Stay-on-top forms are raised within their own band.
void FormHandle::Raise() { RaiseElement(outer_, form_.FormStyle() == fsStayOnTop); }

void FormHandle::Activate() {
    if (!form_.Visible()) return;
    Raise();
    ActivateWindow(&form_);
}

// ---------------------------------------------------------------- child controls

ChildHandle::ChildHandle(TWinControl& control, Element element) : control_(control), element_(element) {
    Shared().controls[element] = &control;
}

ChildHandle::~ChildHandle() {
    std::erase_if(Shared().reports, [this](const Context::Report& r) { return r.about == &control_; });
    Shared().controls.erase(element_);
    RemoveElement(element_);
}

PaintedHandle::PaintedHandle(TWinControl& control, Element parent)
        : ChildHandle(control, CreateElement("div", parent, "painted")),
          surface_(control, element_),
          accessible_(control, element_) {
    // Takes the focus when the core gives it; the model paints where the focus is.
    SetElementAttribute(element_, "tabindex", "-1");
}

void PaintedHandle::SetBounds(const TRect& r) {
    ChildHandle::SetBounds(r);
    // A move changes where the accessible parts stand, so they are updated along with the canvas.
    surface_.Invalidate();
    accessible_.Update();
}

}  // namespace ui::web
