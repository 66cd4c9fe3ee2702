// The application: its windows, its loop over the timers and the posted messages, the modal message box,
// the error report, and what the window system tells it of its windows.
#include "ui/core/forms.h"

#include "ui/core/programname.h"

#include <algorithm>
#include <optional>

namespace ui {

namespace {
TApplication* g_application = nullptr;
}  // namespace

TApplication* Application() { return g_application; }
TPoint GetCursorPos() { return g_application->WS().CursorPos(); }

TApplication::TApplication(std::unique_ptr<WidgetSet> widgetSet) : TComponent(nullptr), ws_(std::move(widgetSet)) {
    g_application = this;
    Title = ProgramName();
    SetTextService(ws_->Text());
    ws_->Attach(this);
    timers_.SetOnChange([this] { ScheduleWake(); });
}

TApplication::~TApplication() {
    while (ComponentCount() > 0) Components(ComponentCount() - 1)->Free();
    boxes_.clear();  // a box left up where the platform runs the loop goes with the widgetset's windows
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

void TApplication::ControlDestroyed(TControl* c) {
    ControlLeaving(c);
    std::erase_if(queue_, [c](const Posted& p) { return p.control == c; });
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

void TApplication::HandleCurrentException(TObject* sender, std::function<void()> answered) {
    try {
        throw;
    } catch (const std::exception& e) {
        HandleException(sender, e, std::move(answered));
    } catch (...) {
        // A handler or a driver may throw anything; it is reported and the program carries on all the same.
        HandleException(sender, std::runtime_error("Unknown error"), std::move(answered));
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
    SettleAnsweredBoxes();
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

void TApplication::Start() {
    if (mainForm_) DispatchWithReport(mainForm_, [&] { mainForm_->Show(); });
}

void TApplication::Turn() {
    ProcessMessages();
    // As on the platform, a window waiting for its first paint is painted before the program goes idle.
    if (!terminated_ && !ws_->PaintPending() && !InModalBox()) Idle();
}

void TApplication::Run() {
    Start();
    while (!terminated_ && mainForm_) {
        Turn();
        if (terminated_) break;
        if (!queue_.empty()) continue;
        auto next = timers_.NextDue();
        ws_->WaitForEvents(next ? *next : -1);
    }
}

namespace {

// A handler that puts up a box or a platform's dialog may be inside a dispatch of due work, which the box's
// loop (or the platform's own, that of a system box or dialog) must be able to start again.
struct Reentry {
    bool& dispatching;
    const bool was;
    explicit Reentry(bool& busy) : dispatching(busy), was(busy) { dispatching = false; }
    ~Reentry() { dispatching = was; }
};

}  // namespace

void TApplication::HandleException(TObject*, const std::exception& e, std::function<void()> answered) {
    MessageBox(e.what(), Title, MB_OK | MB_ICONSTOP, [answered = std::move(answered)](int) {
        if (answered) answered();
    });
}

void TApplication::RunModal(const std::function<void()>& wait) {
    // Meanwhile the program's windows take no input (InModalBox), and its due work runs on from the dialog's
    // own loop.
    const Reentry reentry(dispatchingDue_);
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } const modal(modalDialogs_);
    wait();
}

void TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                              std::function<void(int)> answered) {
    const Reentry reentry(dispatchingDue_);
    TForm* owner = MessageBoxOwner();
    // Up before it shows: a system box runs its loop in ShowMessageBox, the program's windows taking no input.
    boxes_.push_back(std::make_unique<ShownBox>(ShownBox{nullptr, flags, std::move(answered)}));
    ShownBox* shown = boxes_.back().get();
    shown->box = ws_->ShowMessageBox(owner, text, caption, flags);
    SettleAnsweredBoxes();
    if (ws_->RunsTheLoop()) return;
    while (BoxUp(shown)) {
        ProcessMessages();
        SettleAnsweredBoxes();  // answered, or the program ended, while dispatching
        if (!BoxUp(shown)) break;
        auto next = timers_.NextDue();
        ws_->WaitForEvents(next ? *next : -1);
    }
}

bool TApplication::BoxUp(const ShownBox* box) const {
    return std::any_of(boxes_.begin(), boxes_.end(), [box](const auto& b) { return b.get() == box; });
}

void TApplication::SettleAnsweredBoxes() {
    // One at a time: what a box's `answered` does may put up or settle others.
    for (;;) {
        const auto settled = std::find_if(boxes_.begin(), boxes_.end(), [this](const auto& b) {
            return b->box && (terminated_ || b->box->Answer() != 0);
        });
        if (settled == boxes_.end()) return;
        const std::unique_ptr<ShownBox> box = std::move(*settled);
        boxes_.erase(settled);
        const int answer = box->box->Answer();
        box->box.reset();  // taken down before the program goes on
        if (box->answered)
            DispatchWithReport(this, [&] {
                box->answered(answer != 0 && answer != ModalBox::kBoxDismissed ? answer : DismissAnswer(box->flags));
            });
    }
}

TForm* TApplication::MessageBoxOwner() const {
    // With another program active none of ours is: the main window owns the box then, so that it stays with
    // the program instead of standing alone over a window that ignores every click.
    TForm* owner = activeForm_ ? activeForm_ : mainForm_;
    return owner && owner->Visible() ? owner : nullptr;
}

void TApplication::FormGeometryChanged(TForm& form, const TRect& outer, const FrameMetrics& frame) {
    DispatchWithReport(&form, [&] { form.BoundsChangedBySystem(outer, frame); });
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

void TApplication::PaintControl(TWinControl& control, const TPixels& surface, TPoint origin, const TRect& rect,
                                double scale) {
    DispatchWithReport(&control, [&] { control.PaintTo(surface, origin, rect, scale); });
}

const TBitmap* TApplication::PaintedBacking(TWinControl& control, double scale) {
    const TBitmap* backing = nullptr;
    DispatchWithReport(&control, [&] { backing = control.UpdatedBacking(scale); });
    return backing;
}

void TApplication::UpdateBackings(TForm& form) {
    DispatchWithReport(&form, [&] { form.UpdateBackings(); });
}

}  // namespace ui
