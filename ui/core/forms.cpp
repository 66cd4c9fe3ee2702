#include "ui/core/forms.h"

#include "ui/core/comctrls.h"
#include "ui/core/programname.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace ui {

namespace {
TApplication* g_application = nullptr;
}  // namespace

TApplication* Application() { return g_application; }
TPoint GetCursorPos() { return g_application->WS().CursorPos(); }

// ---------------------------------------------------------------- TForm

TForm::TForm(TComponent* owner) : TWinControl(owner) {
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

void TForm::BeforeDestruction() {
    if (menu_) menu_->OnChange = nullptr;
    menu_ = nullptr;
    TWinControl::BeforeDestruction();
}

int TForm::ClientWidth() const { return std::max(0, Width() - frame_.left - frame_.right); }
int TForm::ClientHeight() const { return std::max(0, Height() - frame_.top - frame_.bottom); }
void TForm::SetClientWidth(int w) {
    SetBounds(Left(), Top(), ClampExtent(int64_t{w} + frame_.left + frame_.right), Height());
}
void TForm::SetClientHeight(int h) {
    SetBounds(Left(), Top(), Width(), ClampExtent(int64_t{h} + frame_.top + frame_.bottom));
}
TPoint TForm::ClientOrigin() const { return {Left() + frame_.left, Top() + frame_.top}; }

void TForm::SetFrame(const FrameMetrics& f) {
    if (f == frame_) return;
    const int oldW = ClientWidth(), oldH = ClientHeight();
    frame_ = f;
    Resized(oldW, oldH);
}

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

void TForm::SetFormStyle(TFormStyle s) {
    if (s == formStyle_) return;
    formStyle_ = s;
    if (Handle()) Handle()->StyleChanged();
}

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

void TForm::StateChangedBySystem(TWindowState s) {
    if (s == windowState_) return;
    windowState_ = s;
    AlignToWorkArea();
}

void TForm::AlignToWorkArea() {
    if (Align() != alClient || windowState_ != wsNormal) return;
    const TRect area = Application()->WS().MonitorOf(BoundsRect()).workArea;
    SetBounds(area.left, area.top, area.Width(), area.Height());
}

void TForm::SetMenu(TMainMenu* menu) {
    if (menu_) menu_->OnChange = nullptr;
    menu_ = menu;
    if (menu_)
        menu_->OnChange = [this] {
            if (Handle()) Handle()->MenuChanged();
        };
    SetFrame(Application()->WS().DefaultFrame(*this));
    if (Handle()) Handle()->MenuChanged();
}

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

TWinControl* TForm::FirstFocusable(TWinControl& within) const {
    for (TWinControl* c : within.TabList()) {
        if (c->TabStop() && c->CanFocus()) return c;
        if (TWinControl* inner = FirstFocusable(*c)) return inner;
    }
    return nullptr;
}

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
Monitor TScreen::MainMonitor() const {
    TApplication* app = Application();
    TForm* main = app->MainForm();
    return app->WS().MonitorOf(main ? main->BoundsRect() : TRect{0, 0, 1, 1});
}
TForm* TScreen::ActiveForm() const { return Application()->ActiveForm(); }

void TScreen::Raise(TForm* f) {
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), f), stacking_.end());
    stacking_.insert(stacking_.begin(), f);
}

std::vector<TForm*> TScreen::StackingOrder() const {
    std::vector<TForm*> order;
    for (bool onTop : {true, false})
        for (TForm* f : stacking_)
            if (f->Visible() && (f->FormStyle() == fsStayOnTop) == onTop) order.push_back(f);
    return order;
}

// ---------------------------------------------------------------- TApplication

TApplication::TApplication(std::unique_ptr<WidgetSet> widgetSet) : TComponent(nullptr), ws_(std::move(widgetSet)) {
    g_application = this;
    Title = ProgramName();
    SetTextService(ws_->Text());
    ws_->Attach(this);
    timers_.SetOnChange([this] { ScheduleWake(); });
}

TApplication::~TApplication() {
    while (ComponentCount() > 0) Components(ComponentCount() - 1)->Free();
    SetTextService(nullptr);
    ws_.reset();
    g_application = nullptr;
}

void TApplication::FormCreated(TForm* f) { screen_.forms_.push_back(f); }

void TApplication::FormDestroyed(TForm* f) {
    auto& forms = screen_.forms_;
    forms.erase(std::remove(forms.begin(), forms.end(), f), forms.end());
    auto& stack = screen_.stacking_;
    stack.erase(std::remove(stack.begin(), stack.end(), f), stack.end());
    if (activeForm_ == f) activeForm_ = nullptr;
    if (mainForm_ == f) mainForm_ = nullptr;
}

void TApplication::FormHidden(TForm* f) {
    if (activeForm_ != f) return;
    // The window below takes over the activation.
    TForm* next = nullptr;
    for (TForm* candidate : screen_.StackingOrder())
        if (candidate != f) {
            next = candidate;
            break;
        }
    ActivateForm(next);
}

void TApplication::ControlLeaving(TControl* c) {
    if (mouseControl_ == c) mouseControl_ = nullptr;
    if (pressed_ == c) pressed_ = nullptr;
    if (focused_ == c) focused_ = nullptr;
    for (TForm* f : screen_.forms_) {
        if (f->activeControl_ == c) f->activeControl_ = nullptr;
        if (f->entered_ == c) f->entered_ = nullptr;
    }
}

void TApplication::ControlDestroyed(TControl* c) {
    ControlLeaving(c);
    std::erase_if(queue_, [c](const Posted& p) { return p.control == c; });
}

void TApplication::ActivateForm(TForm* form) { SetActiveFormRaw(form, true); }

void TApplication::SetActiveFormRaw(TForm* form, bool tellWidgetSet) {
    if (form == activeForm_) return;
    TForm* old = activeForm_;
    activeForm_ = form;
    SetFocused(nullptr, false);
    if (form) {
        screen_.Raise(form);
        if (tellWidgetSet && form->Handle()) form->Handle()->Activate();
    }
    if (old) {
        old->Perform(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(form));
        if (old->OnDeactivate.Assigned()) old->OnDeactivate(old);
    }
    if (form && activeForm_ == form) {
        form->Perform(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
        if (form->OnActivate.Assigned()) form->OnActivate(form);
    }
}

void TApplication::SetFocused(TWinControl* control, bool byKeyboard) {
    if (control == focused_) return;
    TWinControl* old = focused_;
    focused_ = control;
    if (old) old->FocusChanged(false);
    if (control && focused_ == control) control->FocusChanged(byKeyboard);
}

void TApplication::FocusControl(TWinControl* control, bool byKeyboard) {
    if (!control) return;
    TForm* form = control->GetParentForm();
    if (!form) return;
    if (control != form && !control->CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    if (control != form) form->activeControl_ = control;
    if (activeForm_ != form) SetActiveFormRaw(form, true);
    TWinControl* target = control == form ? nullptr : control;
    SetFocused(control, byKeyboard);
    if (target != form->entered_) {
        TWinControl* old = form->entered_;
        form->entered_ = target;
        if (old && old->OnExit.Assigned()) old->OnExit(old);
        if (target && target->OnEnter.Assigned()) target->OnEnter(target);
    }
    // A window gets its activation through ActivateForm; only controls inside it take the focus here.
    if (focused_ == control && control != form && control->Handle()) control->Handle()->SetFocus(byKeyboard);
}

void TApplication::PostMessage(TControl* target, unsigned msg, WPARAM w, LPARAM l) {
    queue_.push_back({target, 0, {msg, w, l, 0}});
    ws_->WakeAt(0);
}

void TApplication::PostMessage(HWND target, unsigned msg, WPARAM w, LPARAM l) {
    queue_.push_back({nullptr, target, {msg, w, l, 0}});
    ws_->WakeAt(0);
}

void TApplication::ScheduleWake() {
    if (!ws_) return;  // the application is going
    if (!queue_.empty()) {
        ws_->WakeAt(0);
        return;
    }
    const std::optional<int64_t> next = timers_.NextDue();
    ws_->WakeAt(next ? *next : -1);
}

void TApplication::Terminate() {
    terminated_ = true;
    // A loop of the platform's own (a menu, a system box) learns of it there and ends.
    if (ws_) ws_->WakeAt(0);
}

void TApplication::DispatchWithReport(TObject* sender, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        HandleCurrentException(sender);
    }
}

void TApplication::HandleCurrentException(TObject* sender) {
    try {
        throw;
    } catch (const std::exception& e) {
        HandleException(sender, e);
    } catch (...) {
        // A handler or a driver may throw anything; it is reported and the program carries on all the same.
        HandleException(sender, std::runtime_error("Unknown error"));
    }
}

bool TApplication::DispatchOne() {
    for (auto [wnd, id] : timers_.TakeDue(ws_->NowMs())) PostMessage(wnd, WM_TIMER, id, 0);
    if (queue_.empty()) return false;
    Posted p = queue_.front();
    queue_.pop_front();
    DispatchWithReport(p.control, [&] {
        if (p.control) {
            p.control->Perform(p.msg.Msg, p.msg.WParam, p.msg.LParam);
        } else {
            if (p.msg.Msg == WM_TIMER) timers_.TickDone(p.window, static_cast<unsigned>(p.msg.WParam));
            timers_.Deliver(p.window, p.msg);
        }
    });
    return true;
}

void TApplication::ProcessMessages() {
    ws_->ProcessEvents();
    DispatchQueued();
}

void TApplication::DispatchQueued() {
    while (DispatchOne()) {
    }
    // With the queue empty, what is invalid is painted, as the platform's paint messages come last; the
    // window system then only copies it where it shows.
    for (TForm* f : std::vector<TForm*>(screen_.forms_))
        if (f->Visible()) UpdateBackings(*f);
    ws_->Flush();
    ScheduleWake();
}

void TApplication::DispatchDue() {
    // A loop of the platform's inside a handler of this dispatch would otherwise start it again from within.
    if (dispatchingDue_) return;
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(dispatchingDue_);
    DispatchQueued();
}

void TApplication::Idle() {
    bool done = true;
    if (OnIdle.Assigned()) DispatchWithReport(this, [&] { OnIdle(this, done); });
}

void TApplication::Run() {
    if (!mainForm_) return;
    DispatchWithReport(mainForm_, [&] { mainForm_->Show(); });
    while (!terminated_ && mainForm_) {
        ProcessMessages();
        if (terminated_) break;
        // As on the platform, a window waiting for its first paint is painted before the program goes idle.
        if (!ws_->PaintPending()) Idle();
        if (!queue_.empty()) continue;
        auto next = timers_.NextDue();
        ws_->WaitForEvents(next ? *next : -1);
    }
}

void TApplication::HandleException(TObject*, const std::exception& e) {
    MessageBox(e.what(), Title, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    // While the box is up, the program's windows take no input, and its timers and posted messages run on,
    // from the box's own loop where the platform runs one: from there a handler that put up the box may be
    // inside a dispatch of due work, which the box's loop must be able to start again.
    struct Modal {
        int& depth;
        bool& dispatching;
        const bool wasDispatching;
        Modal(int& d, bool& busy) : depth(++d), dispatching(busy), wasDispatching(busy) { dispatching = false; }
        ~Modal() {
            --depth;
            dispatching = wasDispatching;
        }
    } modal(modalBoxes_, dispatchingDue_);
    const std::unique_ptr<ModalBox> box = ws_->ShowMessageBox(MessageBoxOwner(), text, caption, flags);
    while (box->Answer() == 0 && !terminated_) {
        ProcessMessages();
        if (box->Answer() != 0 || terminated_) break;
        auto next = timers_.NextDue();
        ws_->WaitForEvents(next ? *next : -1);
    }
    const int answer = box->Answer();
    return answer != 0 && answer != ModalBox::kBoxDismissed ? answer : DismissAnswer(flags);
}

TForm* TApplication::MessageBoxOwner() const {
    // With another program active none of ours is: the main window owns the box then, so that it stays with
    // the program instead of standing alone over a window that ignores every click.
    TForm* owner = activeForm_ ? activeForm_ : mainForm_;
    return owner && owner->Visible() ? owner : nullptr;
}

TControl* TApplication::ControlUnder(TPoint screen, TForm* under) const {
    if (!under || !under->Visible() || !under->BoundsRect().Contains(screen)) return nullptr;
    TPoint p = under->ScreenToClient(screen);
    if (!under->ClientRect().Contains(p)) return under;  // the frame belongs to the window
    return ControlAtPos(*under, p);
}

void TApplication::UpdateMouseControl(TPoint screen, TForm* under) {
    TControl* now = ControlUnder(screen, under);
    if (now == mouseControl_) return;
    TControl* old = mouseControl_;
    mouseControl_ = now;
    if (old) {
        old->Perform(CM_MOUSELEAVE, 0, 0);
        // The parents hear of it too, so a window learns when the mouse leaves any control in it.
        for (TControl* p = old->Parent(); p; p = p->Parent())
            p->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
    }
    if (now && mouseControl_ == now) now->Perform(CM_MOUSEENTER, 0, 0);
}

void TApplication::MouseMove(TPoint screen, TForm* under) {
    if (InModalBox()) return;
    DispatchWithReport(this, [&] {
        UpdateMouseControl(screen, under);
        // The control that took the button down hears the moves until it is released, as a captured window does.
        TControl* target = pressed_ ? pressed_ : mouseControl_;
        if (target) target->Perform(WM_MOUSEMOVE, pressed_ ? MK_LBUTTON : 0, PackPoint(target->ScreenToClient(screen)));
    });
}

void TApplication::MouseDown(TPoint screen, TForm* under) {
    if (InModalBox()) return;
    DispatchWithReport(this, [&] {
        UpdateMouseControl(screen, under);
        pressed_ = mouseControl_;
        if (under && under != activeForm_) {
            SetActiveFormRaw(under, false);
        }
        // As on the platform, a click puts the focus on a windowed control that takes it.
        if (auto* w = dynamic_cast<TWinControl*>(pressed_); w && w != focused_ && w->TabStop() && w->CanFocus()) FocusControl(w);
        if (pressed_) pressed_->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(pressed_->ScreenToClient(screen)));
    });
}

void TApplication::MouseUp(TPoint screen, TForm* under) {
    if (InModalBox()) return;
    DispatchWithReport(this, [&] {
        UpdateMouseControl(screen, under);
        TControl* target = pressed_;
        pressed_ = nullptr;
        if (!target) return;
        target->Perform(WM_LBUTTONUP, 0, PackPoint(target->ScreenToClient(screen)));
        if (target == mouseControl_) target->Click();
    });
}

void TApplication::ControlClicked(TControl& control) {
    if (InModalBox()) return;
    DispatchWithReport(&control, [&] { control.Click(); });
}

void TApplication::MenuItemChosen(TMenuItem& item) {
    if (InModalBox()) return;
    DispatchWithReport(&item, [&] { item.Click(); });
}

void TApplication::AccessibleActionRequested(TControl& control) { PostMessage(&control, CM_ACCESSIBLEACTION); }

void TApplication::ControlFocused(TWinControl& control) {
    if (InModalBox()) return;
    DispatchWithReport(&control, [&] {
        if (focused_ != &control && control.CanFocus()) FocusControl(&control);
    });
}

void TApplication::PageChosen(TWinControl& control, int index) {
    if (InModalBox()) return;
    DispatchWithReport(&control, [&] {
        if (auto* pc = As<TPageControl>(&control); pc && index >= 0 && index < static_cast<int>(pc->Pages().size()))
            pc->SetActivePage(pc->Pages()[static_cast<size_t>(index)]);
    });
}

namespace {
TPageControl* FindPageControl(TWinControl& within) {
    for (int i = 0; i < within.ControlCount(); ++i) {
        auto* c = dynamic_cast<TWinControl*>(within.Controls(i));
        if (!c || !c->Visible()) continue;
        if (auto* pages = As<TPageControl>(c)) return pages;
        if (TPageControl* inner = FindPageControl(*c)) return inner;
    }
    return nullptr;
}

TWinControl* FindButton(TWinControl& within, bool wantDefault) {
    for (int i = 0; i < within.ControlCount(); ++i) {
        auto* c = dynamic_cast<TWinControl*>(within.Controls(i));
        if (!c || !c->Visible() || !c->Enabled()) continue;
        if (wantDefault ? c->IsDefaultButton() : c->IsCancelButton()) return c;
        if (TWinControl* inner = FindButton(*c, wantDefault)) return inner;
    }
    return nullptr;
}
}  // namespace

void TApplication::KeyPressed(TForm& form, int key) {
    if (InModalBox()) return;
    DispatchWithReport(&form, [&] {
        TWinControl* first = focused_ && focused_->GetParentForm() == &form ? focused_ : &form;
        for (TWinControl* c = first; c; c = c->Parent())
            if (c->KeyDown(key)) return;
        FormKey(form, key);
    });
}

void TApplication::FormKey(TForm& form, int key) {
    const bool tab = key == KeyCode(Key::Tab) || key == KeyCode(Key::BackTab);
    const bool ctrlTab = key == (kKeyCtrl | KeyCode(Key::Tab)) || key == (kKeyCtrl | KeyCode(Key::BackTab));
    if (key == KeyCode(Key::Enter)) {
        if (focused_ && focused_->WantsReturn()) return;
        if (TWinControl* b = FindButton(form, true)) b->Click();
    } else if (key == KeyCode(Key::Escape)) {
        if (TWinControl* b = FindButton(form, false)) b->Click();
    } else if (tab) {
        std::vector<TWinControl*> order;
        std::function<void(TWinControl&)> collect = [&](TWinControl& w) {
            for (TWinControl* c : w.TabList()) {
                if (c->TabStop() && c->CanFocus()) order.push_back(c);
                collect(*c);
            }
        };
        collect(form);
        if (order.empty()) return;
        if (key == KeyCode(Key::BackTab)) std::reverse(order.begin(), order.end());
        auto it = std::find(order.begin(), order.end(), focused_);
        TWinControl* next = it == order.end() || std::next(it) == order.end() ? order.front() : *std::next(it);
        FocusControl(next, true);
    } else if (ctrlTab) {
        // The pages of the tab control around the focus, else of the window's first one.
        TPageControl* pages = nullptr;
        for (TControl* c = focused_; c && !pages; c = c->Parent()) pages = As<TPageControl>(c);
        if (!pages) pages = FindPageControl(form);
        if (pages) pages->SelectNextPage(key == (kKeyCtrl | KeyCode(Key::Tab)));
    } else {
        OpenMainMenuByKey(key);
    }
}

bool TApplication::OpenMainMenuByKey(int key) {
    const int letter = key & ~kKeyAlt;
    if (!(key & kKeyAlt) || letter < 'A' || letter > 'Z' || !mainForm_ || !mainForm_->Menu() || !mainForm_->Handle()) return false;
    TMenuItem* top = mainForm_->Menu()->Items();
    int shown = 0;
    for (int i = 0; i < top->Count(); ++i) {
        TMenuItem* item = top->Items(i);
        if (!item->Visible()) continue;
        const std::string& caption = item->Caption();
        const size_t amp = caption.find('&');
        if (item->Enabled() && amp != std::string::npos && amp + 1 < caption.size() && std::toupper(static_cast<unsigned char>(caption[amp + 1])) == letter) {
            mainForm_->Handle()->OpenMenu(shown);
            return true;
        }
        ++shown;
    }
    return false;
}

void TApplication::FormGeometryChanged(TForm& form, const TRect& outer, const FrameMetrics& frame) {
    DispatchWithReport(&form, [&] {
        form.SetFrame(frame);
        form.SetBounds(outer.left, outer.top, outer.Width(), outer.Height());
    });
}

void TApplication::FormActivated(TForm& form) {
    DispatchWithReport(&form, [&] { SetActiveFormRaw(&form, false); });
}

void TApplication::FormDeactivated(TForm& form) {
    DispatchWithReport(&form, [&] {
        if (activeForm_ == &form) SetActiveFormRaw(nullptr, false);
    });
}

void TApplication::CloseRequested(TForm& form) {
    if (InModalBox() && &form != mainForm_) return;
    DispatchWithReport(&form, [&] { form.Close(); });
}

void TApplication::FormStateChanged(TForm& form, TWindowState state) {
    DispatchWithReport(&form, [&] { form.StateChangedBySystem(state); });
}

void TApplication::WorkAreaChanged() {
    DispatchWithReport(this, [&] {
        for (TForm* f : screen_.forms_) f->AlignToWorkArea();
    });
}

void TApplication::PaintControl(TWinControl& control, const TPixels& surface, TPoint origin, const TRect& rect, double scale) {
    DispatchWithReport(&control, [&] { control.PaintTo(surface, origin, rect, scale); });
}

void TApplication::UpdateBackings(TForm& form) {
    DispatchWithReport(&form, [&] { form.UpdateBackings(); });
}

}  // namespace ui
