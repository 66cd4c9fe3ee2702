/*
 * Holds the control tree: TControl has bounds, visibility, inherited colour, font and bidi mode,
 * anchors and alignment, and turns messages into mouse events; TWinControl adds the child list,
 * tab order, native handles created on demand through the application's window system, and
 * painting. Changes move up to the parent as invalidated rectangles and down to the children as
 * inherited properties. SetBounds is the main path: auto-size, constraints, clamping, Resized and
 * OnResize, anchor records and the parent's realignment. Painting either draws straight onto a
 * surface or copies from a kept backing bitmap, which is repainted only over its accumulated
 * invalid rectangle.
 */
#include "ui/core/controls.h"

#include <algorithm>

#include "ui/core/forms.h"

namespace ui {

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Leaves the parent's list and tells the application, so that neither one holds a pointer to a
// destroyed control.
TControl::~TControl() {
    if (parent_) parent_->RemoveControl(this);
    if (TApplication* app = Application()) app->ControlDestroyed(this);
}

// Order: a non-windowed control first asks the old parent to repaint the area it covered, because
// it is drawn into its parent. It then joins the new parent, takes on the inherited font, colour
// and bidi mode, records its anchor origin against the new client size, and lets aligned siblings
// reflow.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent == this) throw EComponentError("A control cannot be its own parent");
    if (parent_) {
        if (visible_ && !IsWindowed()) parent_->InvalidateRect(BoundsRect());
        parent_->RemoveControl(this);
    }
    parent_ = nullptr;
    if (parent) parent->InsertControl(this);
    if (parentFont_) ParentFontChanged();
    if (parentColor_ && parent_) color_ = parent_->Color();
    if (parentBiDiMode_ && parent_) ChangeBiDiMode(parent_->BiDiMode());
    UpdateAnchorRules();
    if (parent_ && align_ != alNone) parent_->AlignControls();
    Invalidate();
}

bool TControl::CanAutoSize(int&, int&) { return true; }

// Turning auto-size on reapplies the current bounds so CanAutoSize can fit the content at once.
void TControl::SetAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    if (on) SetBounds(left_, top_, width_, height_);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Like the platform, content sizing applies to placed controls only, never while loading.
    if (autoSize_ && parent_ && !Loading() && align_ != alClient) CanAutoSize(width, height);
    // The size constraints and OnCanResize run after the content size is chosen, so they have the
    // last word.
    AdjustNewSize(width, height);
    left = ClampPosition(left);
    top = ClampPosition(top);
    width = ClampExtent(width);
    height = ClampExtent(height);
    // Nothing changed, so there is no repaint, no Resized and no realignment.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // Captured before the move, so that both the area left behind and the new area are repainted.
    const bool wasShown = visible_ && parent_;
    if (wasShown && !IsWindowed()) parent_->InvalidateRect(BoundsRect());
    // The old client size is read before SetBoundsQuiet, for Resized to compare against.
    const int oldClientWidth = ClientWidth(), oldClientHeight = ClientHeight();
    const bool resized = width != width_ || height != height_;
    SetBoundsQuiet(left, top, width, height);
    // While anchors or alignment place the control, the anchor origin is kept, so each later
    // parent resize is measured from the layout the user set and does not drift.
    if (!anchoring_) UpdateAnchorRules();
    if (resized) {
        Resized(oldClientWidth, oldClientHeight);
        if (OnResize.Assigned()) OnResize(this);
    }
    // Aligned controls give their parent a chance to reflow around the new size, except when the
    // parent's own AlignControls or anchoring is the caller.
    if (parent_ && align_ != alNone && !anchoring_) parent_->AlignControls();
    if (wasShown && !IsWindowed()) parent_->InvalidateRect(BoundsRect());
}

// Works on a copy of the constraints, so limits set by OnConstrainedResize apply to this call
// only. The handlers run only when the size really changes, and a veto keeps both width and
// height. Zero means no limit; minimum is applied before maximum, so with MinWidth 100 and
// MaxWidth 80 the width becomes 80.
void TControl::AdjustNewSize(int& width, int& height) {
    TSizeConstraints limits = constraints_;
    if (width != width_ || height != height_) {
        bool resize = true;
        if (OnCanResize.Assigned()) OnCanResize(this, width, height, resize);
        if (!resize) {
            width = width_;
            height = height_;
            return;
        }
        if (OnConstrainedResize.Assigned())
            OnConstrainedResize(this, limits.MinWidth, limits.MinHeight, limits.MaxWidth, limits.MaxHeight);
    }
    if (limits.MinWidth > 0) width = std::max(width, limits.MinWidth);
    if (limits.MinHeight > 0) height = std::max(height, limits.MinHeight);
    if (limits.MaxWidth > 0) width = std::min(width, limits.MaxWidth);
    if (limits.MaxHeight > 0) height = std::min(height, limits.MaxHeight);
}

// Stores the bounds without events, repaints or realignment; negative sizes become 0, and an
// existing native window moves along at once.
void TControl::SetBoundsQuiet(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (auto* self = dynamic_cast<TWinControl*>(this); self && self->Handle()) self->PlaceHandle();
}

void TControl::Resized(int, int) {}

// Adds each ancestor's left and top, with the top control's own position as the base: a control at
// (10,5) on a parentless control at (100,50) has its client origin at (110,55).
TPoint TControl::ClientOrigin() const {
    if (!parent_) return {left_, top_};
    TPoint p = parent_->ClientOrigin();
    return {p.x + left_, p.y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.x + o.x, p.y + o.y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.x - o.x, p.y - o.y};
}

// A snapshot of the control's rectangle and its parent's client size; ApplyAnchors measures later
// parent sizes against it.
void TControl::UpdateAnchorRules() {
    anchorOrigin_ = BoundsRect();
    anchorParentWidth_ = parent_ ? parent_->ClientWidth() : 0;
    anchorParentHeight_ = parent_ ? parent_->ClientHeight() : 0;
}

void TControl::SetAnchors(TAnchors a) {
    anchors_ = a;
    UpdateAnchorRules();
}

// Keeps the distances to the anchored edges; an axis without anchors keeps the control's centre in proportion.
void TControl::ApplyAnchors(int parentWidth, int parentHeight) {
    // Aligned controls are placed by AlignControls, and with the default anchors the control
    // simply stays where it is.
    if (align_ != alNone || anchors_ == kDefaultAnchors) return;
    const TRect& o = anchorOrigin_;
    auto axis = [](bool lowEdge, bool highEdge, int pos, int size, int oldParent, int newParent, int& outPos,
                   int& outSize) {
        // Anchored on both edges and the parent grows from 200 to 250: the size grows by 50.
        // Anchored only on the far edge: the position moves by 50 instead.
        const int delta = newParent - oldParent;
        outSize = size;
        if (lowEdge && highEdge) {
            outPos = pos;
            outSize = size + delta;
        } else if (highEdge) {
            outPos = pos + delta;
        } else if (lowEdge) {
            outPos = pos;
        } else {
            // Neither edge anchored: the centre is scaled. Position 40 and size 20 with the parent
            // going from 200 to 300 give centre 50, then 75, so the position becomes 65. The
            // int64_t keeps centre * newParent from overflowing, and an old parent size of 0
            // leaves the position unchanged rather than dividing by zero.
            const int64_t centre = pos + size / 2;
            outPos = oldParent > 0 ? static_cast<int>(centre * newParent / oldParent) - size / 2 : pos;
        }
    };
    int l, t, w, h;
    axis(anchors_ & akLeft, anchors_ & akRight, o.left, o.Width(), anchorParentWidth_, parentWidth, l, w);
    axis(anchors_ & akTop, anchors_ & akBottom, o.top, o.Height(), anchorParentHeight_, parentHeight, t, h);
    // anchoring_ stops this SetBounds from resetting the anchor origin and from realigning the
    // parent.
    anchoring_ = true;
    SetBounds(l, t, w, h);
    anchoring_ = false;
}

void TControl::SetAlign(TAlign a) {
    if (a == align_) return;
    align_ = a;
    if (parent_) parent_->AlignControls();
}

// The parent repaints the control's area, which clears it when the control is hidden and draws it
// when shown, and aligned siblings reflow to take or give up its space.
void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    if (parent_) {
        parent_->InvalidateRect(BoundsRect());
        if (align_ != alNone) parent_->AlignControls();
    }
}

// Every control up the chain must be visible, and the top of the chain must be a form; a visible
// tree that is not on a form is not showing.
bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_) {
        if (!c->visible_) return false;
        if (!c->parent_ && !As<TForm>(const_cast<TControl*>(c))) return false;
    }
    return true;
}

void TControl::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    Invalidate();
}

void TControl::SetCaption(const std::string& text) {
    if (text == caption_) return;
    caption_ = text;
    Invalidate();
    // Most controls are named by their caption.
    AccessibleChanged(*this);
}

// Setting any colour, even the current one, stops the control from following its parent's colour.
void TControl::SetColor(TColor c) {
    parentColor_ = false;
    if (c == color_) return;
    color_ = c;
    Invalidate();
}

void TControl::SetParentColor(bool on) {
    parentColor_ = on;
    if (on && parent_) {
        color_ = parent_->Color();
        Invalidate();
    }
}

void TControl::SetParentFont(bool on) {
    parentFont_ = on;
    if (on) ParentFontChanged();
}

// A font set on the control itself stops inheritance from the parent, and children that inherit
// take on the new font.
void TControl::FontChanged() {
    parentFont_ = false;
    Invalidate();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->ParentFontChanged();
}

// A child that does not inherit returns early, so the cascade also stops at it and never reaches
// its subtree.
void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    font_.Assign(parent_->Font());
    Invalidate();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->ParentFontChanged();
}

void TControl::SetBiDiMode(TBiDiMode mode) {
    parentBiDiMode_ = false;
    ChangeBiDiMode(mode);
}

void TControl::SetParentBiDiMode(bool on) {
    parentBiDiMode_ = on;
    if (on && parent_) ChangeBiDiMode(parent_->BiDiMode());
}

// The early return for an unchanged mode also ends the recursion into children.
void TControl::ChangeBiDiMode(TBiDiMode mode) {
    if (mode == biDiMode_) return;
    biDiMode_ = mode;
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (TControl* c : w->controls_)
            if (c->parentBiDiMode_) c->ChangeBiDiMode(mode);
}

void TControl::Click() {
    if (OnClick.Assigned()) OnClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown.Assigned()) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove.Assigned()) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp.Assigned()) OnMouseUp(this, button, shift, x, y);
}

// Synchronous: the message starts with Result 0 and is handled by WndProc before Perform returns.
LRESULT TControl::Perform(unsigned msg, WPARAM w, LPARAM l) {
    TMessage m{msg, w, l, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& m) {
    // Only the left-button state is carried into shift; other key and button flags are dropped.
    const TShiftState shift = m.WParam & MK_LBUTTON ? ssLeft : 0;
    const TPoint p = UnpackPoint(m.LParam);
    switch (m.Msg) {
        case WM_LBUTTONDOWN: MouseDown(mbLeft, shift, p.x, p.y); break;
        case WM_MOUSEMOVE: MouseMove(shift, p.x, p.y); break;
        case WM_LBUTTONUP: MouseUp(mbLeft, shift, p.x, p.y); break;
        case CM_ACCESSIBLEACTION: {
            // Only while the description still offers it, as a click reaches only a shown, enabled control.
            const AccessibleInfo info = Accessible();
            if (!info.action.empty() && !(info.states & (asInvisible | asUnavailable)) && !Application()->InModalBox())
                DoAccessibleAction();
            break;
        }
        default: break;
    }
}

void TControl::Invalidate() {
    if (parent_ && visible_) parent_->InvalidateRect(BoundsRect());
}

// The end of controls_ is the top: ControlAtPos searches from the end, and PaintArea paints in
// list order, so later controls are drawn over earlier ones.
void TControl::BringToFront() {
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        list.push_back(this);
        Invalidate();
    }
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->Handle()) w->Handle()->BringToFront();
}

void TControl::SendToBack() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.insert(list.begin(), this);
    Invalidate();
}

// Climbs to the root of the parent chain; the result is nullptr when that root is not a TForm.
TForm* TControl::GetParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return As<TForm>(const_cast<TControl*>(c));
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Children are only detached here; owned ones are freed through their owner. Windowed children
// lose their native windows, because the parent window is going away.
TWinControl::~TWinControl() {
    // Children that are owned elsewhere outlive their parent as orphans.
    while (!controls_.empty()) {
        TControl* c = controls_.back();
        controls_.pop_back();
        c->parent_ = nullptr;
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
    }
    DestroyHandle();
}

int TWinControl::IndexOf(const TControl* c) const {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    return it == controls_.end() ? -1 : static_cast<int>(it - controls_.begin());
}

// A tab order stored while unparented comes into effect here. With three other windowed siblings,
// a wanted order of 1 first gets 3 and is then moved to 1; -1, as RemoveControl leaves it, or 3
// and above keeps it last.
void TWinControl::InsertControl(TControl* c) {
    controls_.push_back(c);
    c->parent_ = this;
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        if (w->parentCtl3D_) w->ChangeCtl3D(ctl3D_);
        w->DestroyHandle();  // a handle belongs to one parent window
        // A tab order set before the control had a parent takes effect now; otherwise it goes last.
        const int wanted = w->tabOrder_;
        int count = 0;
        for (TControl* s : controls_)
            if (s != c && dynamic_cast<TWinControl*>(s)) ++count;
        w->tabOrder_ = count;
        if (wanted >= 0 && wanted < count) w->SetTabOrder(wanted);
        // The native window is created at once only if the parent already has one; otherwise
        // HandleNeeded on the parent reaches it later.
        if (handle_ && w->Visible()) w->HandleNeeded();
    }
}

void TWinControl::RemoveControl(TControl* c) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        w->DestroyHandle();
        w->tabOrder_ = -1;  // a new parent puts it last
    }
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    c->parent_ = nullptr;
    if (TApplication* app = Application()) app->ControlLeaving(c);
}

// Deferred while the parent has no window or there is no application; after creation, visible
// children get theirs recursively.
void TWinControl::HandleNeeded() {
    if (handle_) return;
    if (Parent() && !Parent()->HandleAllocated()) return;
    if (!Application()) return;
    CreateHandle();
    // A window comes into being above its siblings: those above it in the model go back above it.
    if (Parent())
        for (int i = Parent()->IndexOf(this) + 1; i < Parent()->ControlCount(); ++i)
            if (auto* w = dynamic_cast<TWinControl*>(Parent()->Controls(i)); w && w->handle_)
                w->handle_->BringToFront();
    // As on the platform, hidden children get their windows once they are shown.
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) w->HandleNeeded();
}

void TWinControl::CreateHandle() {
    handle_ = Application()->WS().CreateHandle(*this);
    ConfigureHandle();
    handle_->SetVisible(Visible());  // last, once the window is complete
}

void TWinControl::ConfigureHandle() {
    handle_->SetBounds(BoundsRect());
    handle_->SetText(Caption());
    handle_->SetEnabled(Enabled());
}

// Children's windows go first, so no child window outlives its parent's.
void TWinControl::DestroyHandle() {
    if (!handle_) return;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
    handle_.reset();
}

// Without a parent the value is only stored for InsertControl. With a parent the order is
// renumbered: tab list A, B, C with C moved to 0 gives C 0, A 1, B 2, and an order of 99 is
// clamped to the end.
void TWinControl::SetTabOrder(int order) {
    if (!Parent()) {
        tabOrder_ = order;
        return;
    }
    // The siblings make room, as on the platform: orders stay 0, 1, 2, ... without duplicates.
    std::vector<TWinControl*> list = Parent()->TabList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.insert(list.begin() + std::clamp(order, 0, static_cast<int>(list.size())), this);
    for (size_t i = 0; i < list.size(); ++i) list[i]->tabOrder_ = static_cast<int>(i);
}

std::vector<TWinControl*> TWinControl::TabList() const {
    std::vector<TWinControl*> list;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) list.push_back(w);
    // A stable sort keeps the child-list order among equal tab orders.
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->tabOrder_ < b->tabOrder_; });
    return list;
}

void TWinControl::SetCtl3D(bool on) {
    parentCtl3D_ = false;
    ChangeCtl3D(on);
}

void TWinControl::SetParentCtl3D(bool on) {
    parentCtl3D_ = on;
    if (on && Parent()) ChangeCtl3D(Parent()->Ctl3D());
}

void TWinControl::ChangeCtl3D(bool on) {
    if (on == ctl3D_) return;
    ctl3D_ = on;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->parentCtl3D_) w->ChangeCtl3D(on);
}

// The control and every ancestor must be visible and enabled, and the chain must end at a form.
bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return GetParentForm() != nullptr;
}

void TWinControl::SetFocus() {
    if (TApplication* app = Application()) app->FocusControl(this);
}

bool TWinControl::Focused() const { return Application() && Application()->FocusedControl() == this; }

void TWinControl::Invalidate() { InvalidateRect(ClientRect()); }

// For a kept backing, the invalid area grows as a union clipped to the client area until
// UpdateBacking paints it.
void TWinControl::InvalidateRect(const TRect& r) {
    if (KeepsBacking()) invalid_ = invalid_.Union(r.Intersect(ClientRect()));
    if (handle_) handle_->Invalidate(r);
}

void TWinControl::InvalidateWithChildren() {
    Invalidate();
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->InvalidateWithChildren();
}

void TWinControl::SetCaption(const std::string& text) {
    if (text == Caption()) return;
    TControl::SetCaption(text);
    if (handle_) handle_->SetText(text);
}

// A control being shown gets its window created before the window is made visible; a control being
// hidden is reported to the application.
void TWinControl::SetVisible(bool v) {
    if (v == Visible()) return;
    TControl::SetVisible(v);
    if (v) HandleNeeded();
    if (handle_) handle_->SetVisible(v);
    if (!v)
        if (TApplication* app = Application()) app->ControlLeaving(this);
}

void TWinControl::SetEnabled(bool e) {
    TControl::SetEnabled(e);
    if (handle_) handle_->SetEnabled(e);
}

// Anchors are applied first, then alignment, then ParentResized. The loops walk copies of
// controls_, because handlers may add or remove children.
void TWinControl::Resized(int oldClientWidth, int oldClientHeight) {
    if (ClientWidth() == oldClientWidth && ClientHeight() == oldClientHeight) return;
    for (TControl* c : std::vector<TControl*>(controls_)) c->ApplyAnchors(ClientWidth(), ClientHeight());
    AlignControls();
    for (TControl* c : std::vector<TControl*>(controls_)) c->ParentResized();
    // As on the platform, a window whose size changes is drawn again whole, its windowed children with it.
    InvalidateWithChildren();
}

// Depth-first: each child hears about its parent's size before its own children hear about it.
void TWinControl::NotifyParentSizes() {
    for (TControl* c : std::vector<TControl*>(controls_)) {
        c->ParentResized();
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->NotifyParentSizes();
    }
}

// aligning_ blocks re-entry, because placing a child calls its SetBounds and can resize its
// children in turn.
void TWinControl::AlignControls() {
    if (aligning_) return;
    aligning_ = true;
    TRect rest = ClientRect();
    auto place = [](TControl* c, int l, int t, int w, int h) {
        c->anchoring_ = true;
        c->SetBounds(l, t, w, h);
        c->anchoring_ = false;
    };
    // All top-aligned children are placed first, then bottom, left, right, and client last, each
    // taking a strip from rest. In a 300 by 200 client with a 20-high top bar and a 19-high bottom
    // bar, a client child gets top 20 and height 161.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : controls_) {
            if (c->align_ != a || !c->visible_) continue;
            switch (a) {
                case alTop:
                    place(c, rest.left, rest.top, rest.Width(), c->height_);
                    rest.top += c->height_;
                    break;
                case alBottom:
                    place(c, rest.left, rest.bottom - c->height_, rest.Width(), c->height_);
                    rest.bottom -= c->height_;
                    break;
                case alLeft:
                    place(c, rest.left, rest.top, c->width_, rest.Height());
                    rest.left += c->width_;
                    break;
                case alRight:
                    place(c, rest.right - c->width_, rest.top, c->width_, rest.Height());
                    rest.right -= c->width_;
                    break;
                case alClient: place(c, rest.left, rest.top, rest.Width(), rest.Height()); break;
                case alNone: break;
            }
        }
    }
    aligning_ = false;
}

// Paints the control and then its visible non-windowed children in list order; windowed children
// are drawn through their own windows or through PaintPicture.
void TWinControl::PaintArea(const TPixels& surface, TPoint origin, const TRect& rect, double scale) {
    const TCanvas own(surface, origin, surface.Rect(), scale);
    // The clip is in device pixels, limited to both the client area and the surface.
    const TRect clip = own.ToDevice(rect.Intersect(ClientRect())).Intersect(surface.Rect());
    if (clip.Empty()) return;
    // Each control paints through a canvas of its own, which it holds for the time of its Paint only.
    auto paint = [&surface, scale](TControl& c, TPoint at, const TRect& within, bool erase) {
        TCanvas canvas(surface, at, within, scale);
        canvas.Font.Assign(c.Font());
        if (erase) {
            canvas.BrushColor = c.Color();
            canvas.FillRect(canvas.ClipRect());
        }
        // canvas_ is valid only during Paint, and it is cleared even when Paint throws.
        c.canvas_ = &canvas;
        try {
            c.Paint();
        } catch (...) {
            c.canvas_ = nullptr;
            throw;
        }
        c.canvas_ = nullptr;
    };
    // An opaque control paints its whole area itself, so its background fill is skipped.
    paint(*this, origin, clip, !(ControlStyle() & csOpaque));
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (child->IsWindowed() || !child->Visible()) continue;
        const TRect bounds = own.ToDevice(child->BoundsRect());
        const TRect within = bounds.Intersect(clip);
        if (!within.Empty()) paint(*child, {bounds.left, bounds.top}, within, false);
    }
}

// A change in size or scale repaints the whole client area into a fresh bitmap.
void TWinControl::UpdateBacking(double scale) {
    const TRect size = TCanvas(backing_.View(), {0, 0}, {}, scale).ToDevice(ClientRect());
    if (backing_.Width() != size.Width() || backing_.Height() != size.Height() || backing_.Scale() != scale) {
        backing_.SetSize(0, 0);  // everything is painted again: the old pixels go first
        backing_.SetSize(size.Width(), size.Height());
        backing_.SetScale(scale);
        invalid_ = ClientRect();
    }
    if (invalid_.Empty()) return;
    const TRect area = invalid_;
    // invalid_ is cleared before painting, so invalidations raised while painting are kept for the
    // next update instead of being lost.
    invalid_ = {};
    PaintArea(backing_.View(), {0, 0}, area, scale);
}

// Each kept backing is refreshed at the scale it already has; hidden windowed subtrees are
// skipped.
void TWinControl::UpdateBackings() {
    if (KeepsBacking()) UpdateBacking(backing_.Scale());
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(Controls(i)); w && w->Visible()) w->UpdateBackings();
}

const TBitmap* TWinControl::UpdatedBacking(double scale) {
    if (!KeepsBacking()) return nullptr;
    UpdateBacking(scale);
    return &backing_;
}

// Returns the whole rect when it cannot tell. For a control that paints only its colour, only the
// parts under its visible non-windowed children differ from that colour; with no such children the
// result is empty.
TRect TWinControl::PaintedOverColor(const TRect& rect) const {
    if (KeepsBacking() || (ControlStyle() & csOpaque) || !PaintsOnlyColor()) return rect;
    const TRect shown = rect.Intersect(ClientRect());
    TRect painted;
    for (const TControl* child : controls_)
        if (!child->IsWindowed() && child->Visible()) painted = painted.Union(child->BoundsRect().Intersect(shown));
    return painted;
}

void TWinControl::PaintTo(const TPixels& surface, TPoint origin, const TRect& rect, double scale) {
    // Without a kept backing the area is painted straight onto the surface; with one, the
    // refreshed backing is copied.
    if (!UpdatedBacking(scale)) return PaintArea(surface, origin, rect, scale);
    const TRect area = rect.Intersect(ClientRect());
    TCanvas onSurface(surface, origin, surface.Rect(), scale);
    BitBlt(onSurface, area.left, area.top, area.Width(), area.Height(), backing_.Canvas(), area.left, area.top,
           SRCCOPY);
}

// Draws the control and then, recursively, each visible windowed child onto a view of the surface
// that shares the surface's stride and covers only the part its parent shows.
void TWinControl::PaintPicture(const TPixels& surface, TPoint origin, double scale) {
    PaintArea(surface, origin, ClientRect(), scale);
    const TCanvas own(surface, origin, surface.Rect(), scale);
    const TRect client = own.ToDevice(ClientRect()).Intersect(surface.Rect());
    for (TControl* c : controls_) {
        auto* child = dynamic_cast<TWinControl*>(c);
        if (!child || !child->Visible()) continue;
        const TRect bounds = own.ToDevice(child->BoundsRect());
        // A child shows only within its parent: it paints onto the part of the surface its parent shows.
        const TRect shown = bounds.Intersect(client);
        if (shown.Empty()) continue;
        const TPixels within{surface.ScanLine(shown.top) + shown.left, shown.Width(), shown.Height(), surface.stride};
        // The child's origin is relative to that view and is negative when the child starts left
        // of or above the visible part.
        child->PaintPicture(within, {bounds.left - shown.left, bounds.top - shown.top}, scale);
    }
}

// Searches the topmost child first and passes the point down in the child's own frame. Hidden or
// disabled children are skipped, so the point falls through to what lies beneath them, and root is
// returned when no child contains it.
TControl* ControlAtPos(TWinControl& root, TPoint p) {
    for (int i = root.ControlCount() - 1; i >= 0; --i) {
        TControl* c = root.Controls(i);
        if (!c->Visible() || !c->Enabled() || !c->BoundsRect().Contains(p)) continue;
        if (auto* w = dynamic_cast<TWinControl*>(c)) return ControlAtPos(*w, {p.x - c->Left(), p.y - c->Top()});
        return c;
    }
    return &root;
}

}  // namespace ui
