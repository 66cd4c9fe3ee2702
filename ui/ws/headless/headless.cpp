#include "ui/ws/headless/headless.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace ui::headless {

// A simulated window. Its state is the model's; what it adds is what the window system would: which part
// of a form's window must be painted again, as windows move, appear, vanish or are invalidated.
class HeadlessHandle : public WindowHandle {
public:
    HeadlessHandle(HeadlessWidgetSet& desktop, TWinControl& control)
            : desktop_(desktop), control_(control), form_(As<TForm>(&control)) {
        if (form_) desktop_.windows_[form_];
    }
    ~HeadlessHandle() override {
        std::erase_if(desktop_.reports_, [this](const HeadlessWidgetSet::Report& r) { return r.about == &control_; });
        if (!form_) return;
        desktop_.windows_.erase(form_);
        if (desktop_.active_ == form_) desktop_.active_ = nullptr;
    }
    void SetBounds(const TRect& r) override {
        if (!form_) return Moved();
        desktop_.Place(*form_, r);
    }
    void SetVisible(bool v) override {
        if (!form_) return Moved();
        HeadlessWidgetSet::Window& w = desktop_.windows_[form_];
        w.mapAt = v ? desktop_.now_ + desktop_.mapDelay_ : -1;
        w.exposed = form_->ClientRect();
        // A window comes up activated, in the state it asks for; the one below takes over from a hidden one.
        if (v) {
            desktop_.ShowState(*form_, form_->WindowState());
            desktop_.ActivateWindow(form_);
        } else if (desktop_.active_ == form_) {
            const std::vector<TForm*> shown = Application()->Screen().StackingOrder();
            desktop_.ActivateWindow(shown.empty() ? nullptr : shown.front());
        }
    }
    void Invalidate(const TRect& r) override { desktop_.Expose(control_, r); }
    void SetFocus(bool) override {
        // The focus moves within the active window at once, as the toolkits report it.
        if (!form_ && desktop_.active_ && desktop_.active_ == control_.GetParentForm())
            desktop_.events_->ControlFocused(control_);
    }
    void BringToFront() override {
        if (!form_) desktop_.Expose(control_, control_.ClientRect());
    }
    void StyleChanged() override { Reframe(); }
    void MenuChanged() override { Reframe(); }
    void Activate() override {
        if (form_ && form_->Visible()) desktop_.ActivateWindow(form_);
    }
    void OpenMenu(int index) override {
        if (form_ && index >= 0 && index < static_cast<int>(form_->MenuBar().size()))
            desktop_.openedMenus_.push_back({form_, index});
    }

private:
    // The border style, menu bar or window state may have changed what the window manager shows.
    void Reframe() {
        if (!form_) return;
        if (form_->Visible()) desktop_.ShowState(*form_, form_->WindowState());
        desktop_.Put(*form_, desktop_.windows_[form_].placed);
    }
    // A child window shows its parent where it stood and itself where it stands now; a form's window is
    // painted whole when it changes size.
    void Moved() {
        TForm* form = control_.GetParentForm();
        if (form_ || !form) return;
        desktop_.Expose(*form, shown_);
        const TPoint o = control_.ClientOrigin(), f = form->ClientOrigin();
        shown_ = Bounds(o.x - f.x, o.y - f.y, control_.Width(), control_.Height());
        desktop_.Expose(*form, shown_);
    }

    HeadlessWidgetSet& desktop_;
    TWinControl& control_;
    TForm* const form_;
    TRect shown_;  // where a child window stood in its form's client area
};

FrameMetrics HeadlessWidgetSet::FrameFor(TBorderStyle style) {
    switch (style) {
        case bsNone: return {0, 0, 0, 0};
        case bsSizeable: return {4, 4 + 23, 4, 4};
        case bsSizeToolWin: return {4, 4 + 17, 4, 4};
        case bsToolWindow: return {3, 3 + 17, 3, 3};
        case bsSingle:
        case bsDialog: return {3, 3 + 23, 3, 3};
    }
    return {};
}

FrameMetrics HeadlessWidgetSet::DefaultFrame(const TForm& form) {
    FrameMetrics f = FrameFor(form.BorderStyle());
    if (form.HasMenuBar()) f.top += kMenuBarHeight;
    return f;
}

std::unique_ptr<WindowHandle> HeadlessWidgetSet::CreateHandle(TWinControl& control) {
    return std::make_unique<HeadlessHandle>(*this, control);
}

void HeadlessWidgetSet::Tell(const TWinControl& about, std::function<void()> deliver) {
    reports_.push_back({&about, std::move(deliver), reportsMade_++});
}

void HeadlessWidgetSet::ProcessEvents() {
    const uint64_t end = reportsMade_;
    while (!reports_.empty() && reports_.front().number < end) {
        const Report report = std::move(reports_.front());
        reports_.pop_front();
        report.deliver();
    }
}

void HeadlessWidgetSet::Place(TForm& form, const TRect& outer) {
    Window& w = windows_[&form];
    // A maximised window keeps its place: where it is asked to go is where it goes back to when restored.
    if (w.state == wsMaximized)
        w.restored = outer;
    else
        Put(form, outer);
}

void HeadlessWidgetSet::Put(TForm& form, const TRect& at) {
    Window& w = windows_[&form];
    const FrameMetrics frame = DefaultFrame(form);
    if (at == w.placed && frame == w.frame) return;
    w.placed = at;
    w.frame = frame;
    Tell(form, [this, &form, at, frame] { events_->FormGeometryChanged(form, at, frame); });
}

void HeadlessWidgetSet::ShowState(TForm& form, TWindowState state) {
    Window& w = windows_[&form];
    if (state == w.state) return;
    // Moved first and then shown in its new state, as the platforms report it.
    if (state == wsMaximized) {
        w.restored = w.placed;
        Put(form, MonitorOf(w.placed).workArea);
    } else if (state == wsNormal && w.state == wsMaximized) {
        Put(form, w.restored);
    }
    w.state = state;
    Tell(form, [this, &form, state] { events_->FormStateChanged(form, state); });
}

void HeadlessWidgetSet::ActivateWindow(TForm* form) {
    if (form == active_) return;
    TForm* old = active_;
    active_ = form;
    if (old) Tell(*old, [this, old] { events_->FormDeactivated(*old); });
    if (form) Tell(*form, [this, form] { events_->FormActivated(*form); });
}

void HeadlessWidgetSet::MoveWindow(TForm& form, const TRect& outer) { Place(form, outer); }
void HeadlessWidgetSet::ChangeWindowState(TForm& form, TWindowState state) { ShowState(form, state); }

TRect HeadlessWidgetSet::PlacedAt(const TForm& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? TRect{} : it->second.placed;
}

TWindowState HeadlessWidgetSet::ShownState(const TForm& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? wsNormal : it->second.state;
}

std::unique_ptr<ModalBox> HeadlessWidgetSet::ShowMessageBox(TForm* owner, const std::string& text,
                                                            const std::string& caption, unsigned flags) {
    int answer = DefaultAnswer(flags);
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    boxes_.push_back({text, caption, flags, answer, owner});
    if (runsTheLoop_) {
        class Unanswered : public ModalBox {
        public:
            explicit Unanswered(std::shared_ptr<int> answer) : answer_(std::move(answer)) {}
            int Answer() const override { return *answer_; }

        private:
            std::shared_ptr<int> answer_;
        };
        ++boxesUp_;
        unanswered_.push_back(std::make_shared<int>(0));
        return std::make_unique<Unanswered>(unanswered_.back());
    }
    // Time that passes for the user while the box is up is the test's WhileBoxShown.
    if (WhileBoxShown) {
        auto during = std::move(WhileBoxShown);  // one box at a time: a nested box does not run it again
        ++boxesUp_;
        during();
        --boxesUp_;
        WhileBoxShown = std::move(during);
    }
    // A program that ended meanwhile took the box away unanswered.
    return std::make_unique<AnsweredBox>(Application()->Terminated() ? 0 : answer);
}

void HeadlessWidgetSet::AnswerBox(int answer) {
    *unanswered_.back() = answer;
    unanswered_.pop_back();
    --boxesUp_;
    Application()->Turn();
}

void HeadlessWidgetSet::Expose(TWinControl& control, const TRect& rect) {
    TForm* form = control.GetParentForm();
    auto it = form ? windows_.find(form) : windows_.end();
    if (it == windows_.end()) return;
    const TPoint o = control.ClientOrigin(), f = form->ClientOrigin();
    const TRect area = rect.Offset(o.x - f.x, o.y - f.y).Intersect(form->ClientRect());
    it->second.exposed = it->second.exposed.Union(area);
}

// Paints `area` (surface coordinates) of a window and of the windowed controls in it, each over the one
// beneath, as a window system clips them.
void HeadlessWidgetSet::Compose(TWinControl& control, const TPixels& surface, TPoint origin, const TRect& area) {
    if (control.SelfPainted()) {
        events_->PaintControl(control, surface, origin, area.Offset(-origin.x, -origin.y), 1.0);
        ++paints_[&control];
    }
    for (int i = 0; i < control.ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(control.Controls(i));
        if (!child || !child->Visible()) continue;
        const TPoint at{origin.x + child->Left(), origin.y + child->Top()};
        const TRect part = Bounds(at.x, at.y, child->Width(), child->Height()).Intersect(area);
        if (!part.Empty()) Compose(*child, surface, at, part);
    }
}

void HeadlessWidgetSet::Flush() {
    for (TForm* form : Application()->Screen().StackingOrder()) {
        auto it = windows_.find(form);
        if (it == windows_.end() || it->second.mapAt < 0 || it->second.mapAt > now_) continue;
        Window& w = it->second;
        if (w.surface.Width() != form->ClientWidth() || w.surface.Height() != form->ClientHeight()) {
            w.surface.SetSize(0, 0);
            w.surface.SetSize(form->ClientWidth(), form->ClientHeight());
            w.exposed = form->ClientRect();
        }
        if (w.exposed.Empty()) continue;
        const TRect area = w.exposed;
        w.exposed = {};
        Compose(*form, w.surface.View(), {0, 0}, area);
    }
}

bool HeadlessWidgetSet::PaintPending() {
    for (const auto& [form, w] : windows_)
        if (w.mapAt > now_) return true;
    return false;
}

Monitor HeadlessWidgetSet::MonitorOf(const TRect& r) {
    if (monitors_.empty())
        return {{0, 0, screen_.x, screen_.y}, workArea_.Empty() ? TRect{0, 0, screen_.x, screen_.y} : workArea_};
    const Monitor* best = &monitors_.front();
    int64_t most = 0;
    for (const Monitor& m : monitors_) {
        const TRect shared = m.bounds.Intersect(r);
        const int64_t area = shared.Empty() ? 0 : int64_t{shared.Width()} * shared.Height();
        if (area > most) {
            most = area;
            best = &m;
        }
    }
    return *best;
}

void HeadlessWidgetSet::SetWorkArea(const TRect& area) {
    workArea_ = area;
    events_->WorkAreaChanged();
    Application()->ProcessMessages();
}

void HeadlessWidgetSet::WaitForEvents(int64_t wakeAtMs) {
    if (!reports_.empty()) return;
    // Until the time asked for, or until the window manager puts a shown window on screen.
    int64_t next = wakeAtMs;
    for (const auto& [form, w] : windows_)
        if (w.mapAt > now_ && (next < 0 || w.mapAt < next)) next = w.mapAt;
    if (next > now_) now_ = next;
}

TForm* HeadlessWidgetSet::FormAt(TPoint screen) const {
    for (TForm* f : Application()->Screen().StackingOrder())
        if (f->BoundsRect().Contains(screen)) return f;
    return nullptr;
}

void HeadlessWidgetSet::MoveCursor(TPoint screen) {
    cursor_ = screen;
    events_->MouseMove(screen, FormAt(screen));
    Application()->ProcessMessages();
}

void HeadlessWidgetSet::Press(TPoint screen) {
    MoveCursor(screen);
    // The window manager activates the window clicked before the program sees the press.
    if (TForm* under = FormAt(screen); under && boxesUp_ == 0) {
        ActivateWindow(under);
        Application()->ProcessMessages();
    }
    events_->MouseDown(screen, FormAt(screen));
    Application()->ProcessMessages();
}

void HeadlessWidgetSet::Release(TPoint screen) {
    if (screen != cursor_) MoveCursor(screen);
    events_->MouseUp(screen, FormAt(screen));
    Application()->ProcessMessages();
}

void HeadlessWidgetSet::Click(TPoint screen) {
    Press(screen);
    Release(screen);
}

void HeadlessWidgetSet::PressCloseBox(TForm& form) {
    events_->CloseRequested(form);
    Application()->ProcessMessages();
}

bool HeadlessWidgetSet::PressKey(TForm& form, Key key) { return PressKey(form, KeyCode(key)); }
bool HeadlessWidgetSet::PressKey(TForm& form, int key) {
    const bool taken = events_->KeyPressed(form, key);
    Application()->ProcessMessages();
    return taken;
}

bool HeadlessWidgetSet::ChooseMenu(TForm& form, const std::vector<std::string>& path) {
    const MenuBarDescription bar = form.MenuBar();
    const std::vector<MenuBarEntry>* shown = &bar;
    const MenuBarEntry* chosen = nullptr;
    for (const std::string& caption : path) {
        auto it =
            std::find_if(shown->begin(), shown->end(), [&](const MenuBarEntry& e) { return e.caption == caption; });
        if (it == shown->end() || !it->enabled) return false;
        chosen = &*it;
        shown = &it->entries;
    }
    if (!chosen) return false;
    events_->MenuItemChosen(*chosen->item);
    Application()->ProcessMessages();
    return true;
}

void HeadlessWidgetSet::Advance(int64_t ms) {
    TApplication* app = Application();
    const int64_t end = now_ + ms;
    app->ProcessMessages();
    for (;;) {
        auto next = app->Timers().NextDue();
        if (!next || *next > end) break;
        now_ = std::max(now_, *next);
        app->ProcessMessages();
    }
    now_ = std::max(now_, end);  // time spent inside a nested wait (a box on screen) is not given back
    app->ProcessMessages();
}

void HeadlessWidgetSet::RunIdle() {
    TApplication* app = Application();
    app->ProcessMessages();
    app->Idle();
    app->ProcessMessages();
}

void HeadlessWidgetSet::RunPlatformLoop(int64_t ms, const std::function<void(int64_t)>& during) {
    const int64_t start = now_, end = now_ + ms;
    for (;;) {
        // The loop's next event: the program's wake-up, or a window the window manager puts on screen.
        int64_t next = wakeAt_ >= 0 ? std::max(wakeAt_, now_) : -1;
        for (const auto& [form, w] : windows_)
            if (w.mapAt > now_ && (next < 0 || w.mapAt < next)) next = w.mapAt;
        if (next < 0 || next > end) break;
        now_ = next;
        if (during) during(now_ - start);
        if (wakeAt_ >= 0 && wakeAt_ <= now_) {
            wakeAt_ = -1;
            events_->DispatchDue();
        } else {
            Flush();  // the loop dispatches the window system's paint requests
        }
    }
    now_ = end;
    if (during) during(ms);
}

int HeadlessWidgetSet::PaintCount(const TWinControl& c) const {
    auto it = paints_.find(&c);
    return it == paints_.end() ? 0 : it->second;
}

TBitmap HeadlessWidgetSet::Pixels(TControl& c) {
    Application()->ProcessMessages();
    TBitmap shown(c.ClientWidth(), c.ClientHeight());
    TForm* form = c.GetParentForm();
    auto it = form ? windows_.find(form) : windows_.end();
    if (it == windows_.end() || it->second.mapAt < 0 || it->second.mapAt > now_) return shown;
    const TPoint o = c.ClientOrigin(), f = form->ClientOrigin();
    BitBlt(shown.Canvas(), 0, 0, shown.Width(), shown.Height(), it->second.surface.Canvas(), o.x - f.x, o.y - f.y,
           SRCCOPY);
    return shown;
}

}  // namespace ui::headless
