// The form, a window of the program, and the screen that keeps them in stacking order.
#include "ui/core/forms.h"

#include <algorithm>

namespace ui {

// ---------------------------------------------------------------- TForm

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    // Hidden through the base class, so the form's own SetVisible does no placing or activating
    // here; the first real show places the form. Without an application the frame stays empty and
    // the form is not registered.
    TControl::SetVisible(false);
    SetParentFont(false);
    SetBoundsQuiet(0, 0, 320, 240);
    if (TApplication* app = Application()) {
        frame_ = app->WS().DefaultFrame(*this);
        app->FormCreated(this);
    }
}

TForm::~TForm() {
    if (TApplication* app = Application()) app->FormDestroyed(this);
}

void TForm::ComponentRemoved(TComponent* c) {
    // The menu, freed while the window stays (a description that failed after naming it): no longer ours.
    if (c == menu_) menu_ = nullptr;
}

// Detaches the menu's callback first, so a menu that outlives the form cannot call MenuChanged on
// it.
void TForm::BeforeDestruction() {
    if (menu_) menu_->OnChange = nullptr;
    menu_ = nullptr;
    TWinControl::BeforeDestruction();
}

// Never negative: a form 10 pixels wide with an 8-pixel frame on each side reports 0.
int TForm::ClientWidth() const { return std::max(0, Width() - frame_.left - frame_.right); }
int TForm::ClientHeight() const { return std::max(0, Height() - frame_.top - frame_.bottom); }
void TForm::SetClientWidth(int w) {
    // Summed in 64 bits, so a width near the int limit plus the frame cannot overflow before
    // ClampExtent limits it.
    SetBounds(Left(), Top(), ClampExtent(int64_t{w} + frame_.left + frame_.right), Height());
}
void TForm::SetClientHeight(int h) {
    SetBounds(Left(), Top(), Width(), ClampExtent(int64_t{h} + frame_.top + frame_.bottom));
}
TPoint TForm::ClientOrigin() const { return {Left() + frame_.left, Top() + frame_.top}; }

// An equal frame changes nothing. Otherwise Resized gets the client size from before, because the
// outer size stays the same and only the client area changes.
void TForm::SetFrame(const FrameMetrics& f) {
    if (f == frame_) return;
    const int oldW = ClientWidth(), oldH = ClientHeight();
    frame_ = f;
    Resized(oldW, oldH);
}

// The default frame is requested again with the new style already stored, and then the handle is
// restyled.
void TForm::SetBorderStyle(TBorderStyle s) {
    if (s == borderStyle_) return;
    borderStyle_ = s;
    SetFrame(Application()->WS().DefaultFrame(*this));
    if (Handle()) Handle()->StyleChanged();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == borderIcons_) return;
    borderIcons_ = icons;
    if (Handle()) Handle()->StyleChanged();
}

// A dialog that asks for all three buttons (7) shows only the close box (1).
TBorderIcons TForm::CaptionButtons() const {
    switch (borderStyle_) {
        case bsNone: return 0;
        case bsDialog:
        case bsToolWindow:
        case bsSizeToolWin: return borderIcons_ & biSystemMenu;
        case bsSingle:
        case bsSizeable: break;
    }
    return borderIcons_;
}

void TForm::SetFormStyle(TFormStyle s) {
    if (s == formStyle_) return;
    formStyle_ = s;
    if (Handle()) Handle()->StyleChanged();
}

// A hidden form only records the state, and its first show applies it. Maximising saves the
// current bounds for restoring and fills the work area of the monitor those bounds are on.
// Restoring refills the work area for a client-aligned form, and otherwise returns to the saved
// bounds when there are any.
void TForm::SetWindowState(TWindowState s) {
    if (s == windowState_) return;
    windowState_ = s;
    if (Visible()) {
        if (s == wsMaximized) {
            normalBounds_ = BoundsRect();
            const TRect area = Application()->WS().MonitorOf(BoundsRect()).workArea;
            SetBounds(area.left, area.top, area.Width(), area.Height());
        } else if (s == wsNormal && Align() == alClient) {
            AlignToWorkArea();
        } else if (s == wsNormal && !normalBounds_.Empty()) {
            SetBounds(normalBounds_.left, normalBounds_.top, normalBounds_.Width(), normalBounds_.Height());
        }
    }
    if (Handle()) Handle()->StyleChanged();
}

TRect TForm::NormalBounds() const {
    return windowState_ == wsNormal || normalBounds_.Empty() ? BoundsRect() : normalBounds_;
}

// Applies no geometry of its own: only a client-aligned form that is back in the normal state
// refills its work area.
void TForm::StateChangedBySystem(TWindowState s) {
    if (s == windowState_) return;
    windowState_ = s;
    AlignToWorkArea();
}

// reportedBounds_ holds the reported place only while SetBounds runs. The guard clears it on every
// exit, including an exception, so PlaceHandle can tell the report's own placement apart from a
// handler's.
void TForm::BoundsChangedBySystem(const TRect& outer, const FrameMetrics& frame) {
    SetFrame(frame);
    struct Reported {
        std::optional<TRect>& bounds;
        ~Reported() { bounds.reset(); }
    } reported{reportedBounds_ = outer};
    SetBounds(outer.left, outer.top, outer.Width(), outer.Height());
}

void TForm::PlaceHandle() {
    // Only the reported place itself is kept back: where a handler moves the window meanwhile is sent.
    if (reportedBounds_ == BoundsRect()) {
        reportedBounds_.reset();
        return;
    }
    TWinControl::PlaceHandle();
}

void TForm::AlignToWorkArea() {
    if (Align() != alClient || windowState_ != wsNormal) return;
    const TRect area = Application()->WS().MonitorOf(BoundsRect()).workArea;
    SetBounds(area.left, area.top, area.Width(), area.Height());
}

// The old menu stops notifying this form before the new one starts. MenuChanged runs even when the
// menu is the same one or none.
void TForm::SetMenu(TMainMenu* menu) {
    if (menu_) menu_->OnChange = nullptr;
    menu_ = menu;
    if (menu_) menu_->OnChange = [this] { MenuChanged(); };
    MenuChanged();
}

void TForm::MenuChanged() {
    // Only when the bar comes or goes: a frame the window system reported stays right otherwise.
    if (const bool shown = HasMenuBar(); shown != menuBarShown_) {
        menuBarShown_ = shown;
        SetFrame(Application()->WS().DefaultFrame(*this));
    }
    if (Handle()) Handle()->MenuChanged();
}

// Only an active form moves the focus at once. Otherwise FocusActive uses this control when
// WM_ACTIVATE next arrives.
void TForm::SetActiveControl(TWinControl* c) {
    activeControl_ = c;
    if (c && Active()) FocusActive();
}

void TForm::ConfigureHandle() {
    TWinControl::ConfigureHandle();
    Handle()->MenuChanged();  // first: the style's sizes count the menu bar in
    Handle()->StyleChanged();
}

void TForm::SetBounds(int left, int top, int width, int height) { TWinControl::SetBounds(left, top, width, height); }

// Maximised and client-aligned forms fill a work area and ignore Position. On a 1920x1080 monitor
// at the origin, centring places a 320x240 form at (800, 420). poDesigned and poDefaultSizeOnly
// keep the bounds as set.
void TForm::PlaceForShow() {
    TApplication* app = Application();
    // Windows open on the main window's monitor; on a single one without panels, that is the whole screen.
    const Monitor monitor = app->Screen().MainMonitor();
    if (windowState_ == wsMaximized) {
        normalBounds_ = BoundsRect();
        const TRect area = app->WS().MonitorOf(BoundsRect()).workArea;
        SetBounds(area.left, area.top, area.Width(), area.Height());
        return;
    }
    if (Align() == alClient) {
        AlignToWorkArea();
        return;
    }
    auto centreOn = [this](const TRect& r) {
        SetBounds(r.left + (r.Width() - Width()) / 2, r.top + (r.Height() - Height()) / 2, Width(), Height());
    };
    switch (position_) {
        case poScreenCenter: centreOn(monitor.bounds); break;
        case poMainFormCenter: {
            TForm* main = app->MainForm();
            centreOn(main && main != this && main->Visible() ? main->BoundsRect() : monitor.bounds);
            break;
        }
        case poDefault:
        case poDefaultPosOnly: {
            // The window system's cascade of default positions, from the work area's corner.
            const int step = 26 * (app->Screen().cascade_++ % 8);
            SetBounds(monitor.workArea.left + 48 + step, monitor.workArea.top + 48 + step, Width(), Height());
            break;
        }
        default: break;
    }
}

void TForm::SetVisible(bool v) {
    if (v == Visible()) return;
    TApplication* app = Application();
    if (v) {
        // Placement runs on the first show only, so a form that is hidden and shown again keeps
        // its last bounds.
        if (!shownOnce_) {
            shownOnce_ = true;
            PlaceForShow();
            NotifyParentSizes();
        }
        // Painted before the window appears, so that what its controls add to the menu when first painted
        // is there when the menu bar is built.
        app->UpdateBackings(*this);
        TWinControl::SetVisible(true);
        app->Screen().Raise(this);
        app->ActivateForm(this);
    } else {
        TWinControl::SetVisible(false);
        app->FormHidden(this);
    }
}

void TForm::Show() {
    if (Visible()) {
        Application()->Screen().Raise(this);
        if (Handle()) Handle()->BringToFront();
        Application()->ActivateForm(this);
        return;
    }
    SetVisible(true);
}

// OnClose can set caNone to cancel the close, and any other action hides the form. Closing the
// main form also terminates the application before hiding.
void TForm::Close() {
    TCloseAction action = caHide;
    if (OnClose.Assigned()) OnClose(this, action);
    if (action == caNone) return;
    TApplication* app = Application();
    if (app->MainForm() == this) app->Terminate();
    Hide();
}

bool TForm::Active() const { return Application() && Application()->ActiveForm() == this; }

void TForm::SetFocus() {
    Application()->ActivateForm(this);
    FocusActive();
}

// Searches depth first in tab order: a container that cannot take the focus is searched inside,
// and the first tab stop that can focus is returned.
TWinControl* TForm::FirstFocusable(TWinControl& within) const {
    for (TWinControl* c : within.TabList()) {
        if (c->TabStop() && c->CanFocus()) return c;
        if (TWinControl* inner = FirstFocusable(*c)) return inner;
    }
    return nullptr;
}

// The active control is kept only while it can still focus and still belongs to this form. When no
// control can focus, the form itself takes the focus.
void TForm::FocusActive() {
    TWinControl* target = activeControl_ && activeControl_->CanFocus() && activeControl_->GetParentForm() == this
                              ? activeControl_
                              : FirstFocusable(*this);
    activeControl_ = target;
    TApplication* app = Application();
    app->FocusControl(target ? target : this);
}

void TForm::DoCreate() {
    if (OnCreate.Assigned()) OnCreate(this);
}

// Controls spanning (10,20)-(110,70) and (50,30)-(200,90) give a box of (10,20,200,90). Unaligned
// controls shift by (-10,-20), while aligned ones count in the box but stay put, and the outer
// size becomes 190x70 plus the frame. With no visible controls the form is left unchanged.
void TForm::FitToControls() {
    TRect box;
    bool any = false;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        TRect r = c->BoundsRect();
        box = any ? TRect{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                          std::max(box.bottom, r.bottom)}
                  : r;
        any = true;
    }
    if (!any) return;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Align() == alNone) c->SetBounds(c->Left() - box.left, c->Top() - box.top, c->Width(), c->Height());
    }
    SetBounds(Left(), Top(), box.Width() + frame_.left + frame_.right, box.Height() + frame_.top + frame_.bottom);
}

void TForm::WndProc(TMessage& m) {
    switch (m.Msg) {
        case WM_ACTIVATE:
            // Standard activation: the keyboard focus goes back into the window.
            if (m.WParam != WA_INACTIVE) FocusActive();
            break;
        case WM_CLOSE: Close(); break;
        default: TWinControl::WndProc(m);
    }
}

// ---------------------------------------------------------------- TScreen

int TScreen::Width() const { return Application()->WS().ScreenSize().x; }
int TScreen::Height() const { return Application()->WS().ScreenSize().y; }
// Before there is a main form, a 1x1 rectangle at the origin selects the monitor.
Monitor TScreen::MainMonitor() const {
    TApplication* app = Application();
    TForm* main = app->MainForm();
    return app->WS().MonitorOf(main ? main->BoundsRect() : TRect{0, 0, 1, 1});
}
TForm* TScreen::ActiveForm() const { return Application()->ActiveForm(); }

// Removing before inserting keeps each form in the list only once, front first.
void TScreen::Raise(TForm* f) {
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), f), stacking_.end());
    stacking_.insert(stacking_.begin(), f);
}

// Stay-on-top forms come first, then the others, each group in its front-first order: a stacking
// of [A, B on top, C] gives [B, A, C].
std::vector<TForm*> TScreen::StackingOrder() const {
    std::vector<TForm*> order;
    for (bool onTop : {true, false})
        for (TForm* f : stacking_)
            if (f->Visible() && (f->FormStyle() == fsStayOnTop) == onTop) order.push_back(f);
    return order;
}

}  // namespace ui
