/*
 * Keeps a table of window handles, each mapped to a message procedure, and of periodic timers
 * keyed by window and id. SetTimer and KillTimer edit the timer table and call the change
 * callback, so that the owner can read NextDue again. A caller collects due timers with TakeDue,
 * which marks each one pending. A pending timer is not offered again until TickDone is called for
 * it. The free functions at the end send the platform-style calls to the running application's
 * table.
 */
#include "ui/core/timers.h"

#include "ui/core/forms.h"

namespace ui {

HWND TTimerTable::AllocateHWnd(TWndMethod proc) {
    // Handles are a counter that starts at 1 and only grows, so 0 is never a window and later
    // allocations do not hand out a released handle.
    HWND wnd = nextWindow_++;
    windows_[wnd] = std::move(proc);
    return wnd;
}

void TTimerTable::DeallocateHWnd(HWND wnd) {
    windows_.erase(wnd);
    const size_t before = timers_.size();
    // Every timer on the window goes with it. Changed is called only when at least one timer was
    // removed.
    for (auto it = timers_.begin(); it != timers_.end();)
        it = it->first.first == wnd ? timers_.erase(it) : std::next(it);
    if (timers_.size() != before) Changed();
}

unsigned TTimerTable::SetTimer(HWND wnd, unsigned id, unsigned intervalMs, int64_t nowMs) {
    if (!IsWindow(wnd)) return 0;
    auto it = timers_.find({wnd, id});
    // The limit counts only new timers. With capacity 2 and two timers running, a third id returns
    // 0, but restarting either of the two still succeeds.
    if (it == timers_.end() && capacity_ >= 0 && static_cast<int>(timers_.size()) >= capacity_) return 0;
    // A restart keeps a tick that is already pending, so TakeDue gives out no second tick before
    // TickDone.
    const bool pending = it != timers_.end() && it->second.pending;
    // The first tick is one interval from now. For example, interval 100 at now 5000 is due at
    // 5100.
    timers_[{wnd, id}] = Timer{intervalMs, nowMs + intervalMs, pending};
    Changed();
    return id;
}

bool TTimerTable::KillTimer(HWND wnd, unsigned id) {
    if (timers_.erase({wnd, id}) == 0) return false;
    Changed();
    return true;
}

std::vector<std::pair<HWND, unsigned>> TTimerTable::TakeDue(int64_t nowMs) {
    std::vector<std::pair<HWND, unsigned>> due;
    for (auto& [key, t] : timers_) {
        // Skipping pending timers leaves at most one tick outstanding per timer.
        if (t.pending || t.due > nowMs) continue;
        t.pending = true;
        // The period runs on from the tick; ticks missed while busy are not made up.
        t.due = std::max(t.due + t.interval, nowMs);
        due.push_back(key);
    }
    return due;
}

void TTimerTable::TickDone(HWND wnd, unsigned id) {
    auto it = timers_.find({wnd, id});
    // An unknown pair is ignored, so finishing a tick after its timer was killed or its window
    // released does nothing.
    if (it != timers_.end()) it->second.pending = false;
}

std::optional<int64_t> TTimerTable::NextDue() const {
    std::optional<int64_t> next;
    for (const auto& [key, t] : timers_)
        if (!t.pending && (!next || t.due < *next)) next = t.due;
    return next;
}

bool TTimerTable::Deliver(HWND wnd, TMessage& m) {
    auto it = windows_.find(wnd);
    if (it == windows_.end()) return false;
    TWndMethod proc = it->second;  // the procedure may release its own window
    proc(m);
    return true;
}

HWND AllocateHWnd(TWndMethod proc) { return Application()->Timers().AllocateHWnd(std::move(proc)); }
void DeallocateHWnd(HWND wnd) {
    // Without an application there is no table, and nothing is released.
    if (TApplication* app = Application()) app->Timers().DeallocateHWnd(wnd);
}
unsigned SetTimer(HWND wnd, unsigned id, unsigned intervalMs) {
    TApplication* app = Application();
    return app->Timers().SetTimer(wnd, id, intervalMs, app->WS().NowMs());
}
bool KillTimer(HWND wnd, unsigned id) {
    TApplication* app = Application();
    // The result is false when there is no application.
    return app && app->Timers().KillTimer(wnd, id);
}
LRESULT DefWindowProc(HWND, unsigned, WPARAM, LPARAM) { return 0; }

}  // namespace ui
