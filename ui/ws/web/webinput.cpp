#include "ui/ws/web/webinput.h"

#include <emscripten.h>

#include "ui/ws/web/webcontext.h"
#include "ui/ws/web/webwindows.h"

// Nothing goes to the program while a message box is up (Module.uiBoxesUp), as its windows take no input
// meanwhile. Moves over any element of ours; presses and releases on painted
// controls only, as native controls take their own; a click on an element with an action runs it; the
// focus entering a control of ours is reported; a caption dragged moves its window. A press outside every
// menu closes the open drop-downs.
// Pointer events rather than mouse events, for a touch has no hover: a tap on a painted control is the
// pointer coming, pressing, releasing and going again, and the mouse events the browser makes up after
// it come to nothing. Places on the page are divided by the desktop's scale (webscreens.cpp).
// clang-format off
EM_JS(void, web_listen_to_input, (), {
    const desktop = document.getElementById("desktop");
    const formOf = (target) => {
        const f = target && target.closest ? target.closest("[data-form]") : null;
        return f ? Number(f.dataset.ui) : -1;
    };
    const painted = (target) => !!(target && target.closest && target.closest("[data-painted]"));
    const scale = () => Module.uiScale || 1;
    const report = (kind, e) => Module.uiBoxesUp || _web_mouse(kind, e.clientX / scale(), e.clientY / scale(), formOf(e.target), painted(e.target));
    const touch = (e) => e.pointerType === "touch";
    const gone = () => Module.uiBoxesUp || _web_mouse(0, -1, -1, -1, false);
    desktop.addEventListener("pointermove", (e) => { if (!touch(e)) report(0, e); });
    desktop.addEventListener("pointerdown", (e) => {
        if (e.button !== 0) return;
        if (!(e.target.closest && e.target.closest(".menubox")))
            for (const d of desktop.querySelectorAll(".dropdown")) d.style.display = "none";
        if (touch(e) && painted(e.target)) report(0, e);
        report(1, e);
    });
    desktop.addEventListener("pointerup", (e) => {
        if (e.button !== 0) return;
        report(2, e);
        if (touch(e) && painted(e.target)) gone();
    });
    // A window's caption dragged moves the window, wherever the pointer goes meanwhile.
    let drag = null;
    desktop.addEventListener("pointerdown", (e) => {
        const caption = e.button === 0 && e.target.closest && e.target.closest(".caption");
        if (caption && !e.target.closest(".close")) drag = { form: formOf(caption), x: e.clientX, y: e.clientY };
    });
    document.addEventListener("pointermove", (e) => {
        if (!drag || Module.uiBoxesUp) return;
        const dx = Math.round((e.clientX - drag.x) / scale()), dy = Math.round((e.clientY - drag.y) / scale());
        if (dx === 0 && dy === 0) return;
        drag.x += dx * scale();
        drag.y += dy * scale();
        _web_drag(drag.form, dx, dy);
    });
    document.addEventListener("pointerup", () => { drag = null; });
    document.addEventListener("pointercancel", () => { drag = null; });
    document.documentElement.addEventListener("pointerleave", (e) => { if (!touch(e)) gone(); });
    desktop.addEventListener("click", (e) => {
        const a = e.target.closest ? e.target.closest("[data-action]") : null;
        if (a && !a.disabled && !Module.uiBoxesUp) _web_action(Number(a.dataset.action));
    });
    desktop.addEventListener("focusin", (e) => {
        const c = e.target.closest ? e.target.closest("[data-ui]") : null;
        if (c && !Module.uiBoxesUp) _web_focused(Number(c.dataset.ui));
    });
    window.addEventListener("resize", () => _web_viewport_resized());
});
// clang-format on

namespace ui::web {

void ListenToInput() { web_listen_to_input(); }

namespace {
TForm* FormOfElement(int element) {
    auto it = Shared().controls.find(element);
    return it == Shared().controls.end() ? nullptr : As<TForm>(it->second);
}
}  // namespace

}  // namespace ui::web

extern "C" {

// kind: 0 a move, 1 the left button pressed, 2 released; `form` the element of the form under the
// pointer (-1 none), `painted` whether the pointer is over a painted control.
EMSCRIPTEN_KEEPALIVE void web_mouse(int kind, double x, double y, int form, bool painted) {
    using namespace ui::web;
    Context& c = Shared();
    if (!c.events) return;
    const ui::TPoint at{static_cast<int>(x), static_cast<int>(y)};
    c.cursor = at;
    ui::TForm* under = FormOfElement(form);
    switch (kind) {
        case 0: c.events->MouseMove(at, under); break;
        case 1:
            // The window manager activates the window pressed in.
            if (under) {
                if (auto* handle = dynamic_cast<FormHandle*>(under->Handle())) handle->Raise();
                ActivateWindow(under);
            }
            if (painted) c.events->MouseDown(at, under);
            break;
        case 2:
            if (painted) c.events->MouseUp(at, under);
            break;
    }
    Settle();
}

EMSCRIPTEN_KEEPALIVE void web_drag(int form, int dx, int dy) {
    using namespace ui::web;
    ui::TForm* moved = FormOfElement(form);
    auto* handle = moved ? dynamic_cast<FormHandle*>(moved->Handle()) : nullptr;
    if (!handle) return;
    handle->MoveBy(dx, dy);
    Settle();
}

EMSCRIPTEN_KEEPALIVE void web_action(int id) {
    using namespace ui::web;
    auto it = Shared().actions.find(id);
    if (it == Shared().actions.end()) return;
    const std::function<void()> action = it->second;  // the action may take itself back
    action();
    Settle();
}

EMSCRIPTEN_KEEPALIVE void web_focused(int element) {
    using namespace ui::web;
    auto it = Shared().controls.find(element);
    if (it == Shared().controls.end() || !Shared().events || ui::As<ui::TForm>(it->second)) return;
    Shared().events->ControlFocused(*it->second);
    Settle();
}

EMSCRIPTEN_KEEPALIVE void web_viewport_resized() {
    using namespace ui::web;
    if (!Shared().events) return;
    // The desktop's scale (and the device pixel ratio, when the page is zoomed) may have changed with it.
    CanvasSurface::InvalidateAll();
    FormHandle::FollowWorkArea();
    Shared().events->WorkAreaChanged();
    Settle();
}

}  // extern "C"
