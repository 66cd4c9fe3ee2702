#include "ui/ws/web/webwidgetset.h"

#include <emscripten.h>

#include <algorithm>

#include "ui/ws/web/webcontext.h"
#include "ui/ws/web/webinput.h"
#include "ui/ws/web/webkeyboard.h"
#include "ui/ws/web/webmessagebox.h"
#include "ui/ws/web/webnative.h"
#include "ui/ws/web/webscreens.h"
#include "ui/ws/web/webtext.h"
#include "ui/ws/web/webwindows.h"

namespace ui::web {

Context& Shared() {
    static Context context;
    return context;
}

void Tell(const TWinControl& about, std::function<void()> deliver) {
    Shared().reports.push_back({&about, std::move(deliver)});
    QueueSettle();
}

void ActivateWindow(TForm* form) {
    Context& c = Shared();
    if (form == c.active) return;
    TForm* old = c.active;
    c.active = form;
    if (old) Tell(*old, [old] { Shared().events->FormDeactivated(*old); });
    if (form) Tell(*form, [form] { Shared().events->FormActivated(*form); });
}

int RegisterAction(std::function<void()> action) {
    const int id = Shared().nextAction++;
    Shared().actions[id] = std::move(action);
    return id;
}

void ForgetAction(int id) { Shared().actions.erase(id); }

void Settle() {
    if (TApplication* app = Application()) app->Turn();
}

namespace {

class WebWidgetSet : public WidgetSet {
public:
    WebWidgetSet() {
        RegisterNativeControls(natives_);
        ListenToInput();
        ListenToKeys();
    }
    ~WebWidgetSet() override { Shared().events = nullptr; }

    void Attach(WidgetSetEvents* events) override {
        WidgetSet::Attach(events);
        Shared().events = events;
    }
    std::unique_ptr<WindowHandle> CreateHandle(TWinControl& control) override {
        if (auto* form = As<TForm>(&control)) return std::make_unique<FormHandle>(*form);
        const Element parent = ContainerOf(control.Parent());
        if (auto native = natives_.Create(control, parent)) return native;
        return std::make_unique<PaintedHandle>(control, parent);
    }
    TPoint CursorPos() override { return Shared().cursor; }
    TPoint ScreenSize() override { return FitDesktop(); }
    FrameMetrics DefaultFrame(const TForm& form) override { return FrameOf(form); }
    std::unique_ptr<ModalBox> ShowMessageBox(TForm* owner, const std::string& text, const std::string& caption,
                                             unsigned flags) override {
        return web::ShowMessageBox(owner, text, caption, flags);
    }
    TextService* Text() override { return &text_; }
    // A windowless control (a circle) is described by the painted control it stands in.
    void AccessibleChanged(const TControl& control) override {
        const TWinControl* owner = dynamic_cast<const TWinControl*>(&control);
        if (!owner || !owner->Handle()) owner = control.Parent();
        if (auto* painted = owner ? dynamic_cast<PaintedHandle*>(owner->Handle()) : nullptr)
            painted->AccessibleChanged();
    }
    int64_t NowMs() override { return static_cast<int64_t>(web::NowMs()); }
    void ProcessEvents() override {
        // Only the reports there are now: delivering one may queue the next.
        for (size_t n = Shared().reports.size(); n > 0 && !Shared().reports.empty(); --n) {
            const Context::Report report = std::move(Shared().reports.front());
            Shared().reports.pop_front();
            report.deliver();
        }
    }
    bool PaintPending() override { return FormHandle::AnyAwaitsPaint(); }
    // The browser runs the loop: the program never waits in it, and a message box's answer comes as an event.
    bool RunsTheLoop() const override { return true; }
    void WaitForEvents(int64_t) override {}
    void WakeAt(int64_t atMs) override { SetWakeTimer(atMs < 0 ? -1.0 : std::max<double>(0, atMs - NowMs())); }

private:
    WebTextService text_;
    NativeControlRegistry<Element> natives_;
};

}  // namespace
}  // namespace ui::web

extern "C" {

// The wake timer: the core's due timers and posted messages.
EMSCRIPTEN_KEEPALIVE void web_timer_fired() {
    if (ui::web::Shared().events) ui::web::Shared().events->DispatchDue();
}

// The window manager's reports and whatever else waited for the event at hand to end.
EMSCRIPTEN_KEEPALIVE void web_settle() { ui::web::Settle(); }

}  // extern "C"

namespace ui {

std::unique_ptr<WidgetSet> CreateWebWidgetSet() { return std::make_unique<web::WebWidgetSet>(); }

}  // namespace ui
