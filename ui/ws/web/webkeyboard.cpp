#include "ui/ws/web/webkeyboard.h"

#include <emscripten.h>

#include "ui/ws/web/webcontext.h"

// The core's number for a key (as the desktops' virtual keys, with the kKey* modifiers), or 0 for one it
// does not act on or the focused element keeps: a button its Enter and Space, a text box its Enter, Space
// and arrows. Letters go to the core only with Alt, as access keys. A key the core takes does nothing else
// in the page. Letters, digits and function keys with their modifiers are offered first wherever the focus
// is, for a menu entry's shortcut (web_offer_key): taken, the browser's own key (Ctrl+S, Ctrl+P) does
// nothing; left, the focused element has it.
// clang-format off
EM_JS(void, web_listen_to_keys, (int tab, int backTab, int enter, int escape, int space, int left, int up,
                                 int right, int down, int shift, int ctrl, int alt), {
    const named = { Tab: tab, Enter: enter, Escape: escape, " ": space, ArrowLeft: left, ArrowUp: up,
                    ArrowRight: right, ArrowDown: down };
    const menuKey = (bar, focused, key) => {
        const groups = [...bar.querySelectorAll(".menugroup:not(:disabled)")];
        const menu = focused.closest(".dropdown");
        const group = menu ? menu.parentElement.querySelector(".menugroup") : focused;
        const step = (list, from, by) => list[(list.indexOf(from) + by + list.length) % list.length];
        const close = () => { if (menu) menu.style.display = "none"; };
        if (key === "ArrowLeft" || key === "ArrowRight") {
            const next = step(groups, group, key === "ArrowLeft" ? -1 : 1);
            if (menu) { close(); next.click(); } else next.focus();
            return true;
        }
        if (key === "Escape") {
            if (menu) { close(); group.focus(); } else focused.blur();
            return true;
        }
        if (!menu) {
            if (key === "ArrowDown" || key === "ArrowUp") { group.click(); return true; }
            if (key === "Home" || key === "End") { (key === "Home" ? groups[0] : groups[groups.length - 1]).focus(); return true; }
            return false;
        }
        const entries = [...menu.querySelectorAll(".menuentry:not(:disabled)")];
        if (!entries.length) return false;
        if (key === "ArrowDown" || key === "ArrowUp") step(entries, focused, key === "ArrowDown" ? 1 : -1).focus();
        else if (key === "Home" || key === "End") (key === "Home" ? entries[0] : entries[entries.length - 1]).focus();
        else return false;
        return true;
    };
    document.addEventListener("keydown", (e) => {
        if (Module.uiBoxesUp) return;  // a message box's: the dialog takes its own keys
        // In the menu bar, the keys of a menu: the arrows between its groups and a drop-down's entries, Home
        // and End to the first and last, Esc closing the drop-down and then leaving the bar; Enter and Space
        // press the focused button as the browser does.
        const bar = document.activeElement && document.activeElement.closest(".menubar");
        if (bar && !e.altKey && !e.ctrlKey && menuKey(bar, document.activeElement, e.key)) {
            e.preventDefault();
            return;
        }
        const focused = document.activeElement;
        const form = focused && focused.closest ? focused.closest("[data-form]") : null;
        const formId = form ? Number(form.dataset.ui) : -1;
        const letterOrDigit = (e.code.length === 4 && e.code.startsWith("Key")) ||
                              (e.code.length === 6 && e.code.startsWith("Digit"));
        const f = e.code.startsWith("F") ? Number(e.code.substring(1)) : 0;
        const offered = letterOrDigit ? e.code.charCodeAt(e.code.length - 1) : f >= 1 && f <= 12 ? 0x6F + f : 0;
        const modifiers = (e.shiftKey ? shift : 0) | (e.ctrlKey ? ctrl : 0) | (e.altKey ? alt : 0);
        if (offered && _web_offer_key(formId, offered | modifiers)) {
            e.preventDefault();
            return;
        }
        let key = named[e.key] || 0;
        if (!key && e.altKey && e.code.length === 4 && e.code.startsWith("Key")) key = e.code.charCodeAt(3);
        if (!key) return;
        const tag = focused ? focused.tagName : "";
        if (tag === "BUTTON" && (key === enter || key === space) && !e.altKey && !e.ctrlKey) return;
        if (tag === "TEXTAREA" && key !== tab && key !== escape && !e.altKey) return;
        if (key === tab && e.shiftKey) key = backTab;
        if (e.ctrlKey) key |= ctrl;
        if (e.altKey) key |= alt;
        e.preventDefault();
        _web_key(formId, key);
    });
});
// clang-format on

namespace ui::web {

void ListenToKeys() {
    web_listen_to_keys(KeyCode(Key::Tab), KeyCode(Key::BackTab), KeyCode(Key::Enter), KeyCode(Key::Escape),
                       KeyCode(Key::Space), KeyCode(Key::Left), KeyCode(Key::Up), KeyCode(Key::Right),
                       KeyCode(Key::Down), kKeyShift, kKeyCtrl, kKeyAlt);
}

}  // namespace ui::web

namespace {
// `form`: the element of the window that holds the focus, or -1 when none does (the active one then).
bool PressKey(int form, int key) {
    using namespace ui::web;
    Context& c = Shared();
    auto it = c.controls.find(form);
    ui::TForm* target = it != c.controls.end() ? ui::As<ui::TForm>(it->second) : c.active;
    if (!target || !c.events) return false;
    const bool taken = c.events->KeyPressed(*target, key);
    Settle();
    return taken;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void web_key(int form, int key) { PressKey(form, key); }

// True when the core took the key, which the page then keeps from the focused element and the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int web_offer_key(int form, int key) {
    return ui::OfferedBeforeNativeControls(key) && PressKey(form, key);
}
