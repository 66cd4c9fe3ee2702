// What the web widgetset's parts share: the core's inbound sink, the controls behind the page's elements,
// the actions the page's clicks call, and the window manager's reports waiting to be delivered.
#pragma once

#include <deque>
#include <functional>
#include <map>

#include "ui/core/forms.h"
#include "ui/ws/web/webdom.h"

namespace ui::web {

struct Context {
    WidgetSetEvents* events = nullptr;
    // The controls whose elements (a form's outer element, a child's own) the page's events name.
    std::map<Element, TWinControl*> controls;
    // What a click on an element carrying `data-action` does, by the attribute's number.
    std::map<int, std::function<void()>> actions;
    int nextAction = 1;
    // What the window manager tells the core after the call that caused it (a window placed, maximised,
    // activated), delivered by ProcessEvents; each names the control it is about.
    struct Report {
        const TWinControl* about;
        std::function<void()> deliver;
    };
    std::deque<Report> reports;
    TForm* active = nullptr;
    TPoint cursor{-1, -1};
};
Context& Shared();

// Queues a report of the window manager's, delivered once the present event is done.
void Tell(const TWinControl& about, std::function<void()> deliver);
// Makes `form` (or none) the active window, as a window manager does, and tells the core.
void ActivateWindow(TForm* form);
// An action for a `data-action` attribute; Forget takes it back.
int RegisterAction(std::function<void()> action);
void ForgetAction(int id);
// After the browser delivered an event: the core's loop takes one turn.
void Settle();

}  // namespace ui::web
