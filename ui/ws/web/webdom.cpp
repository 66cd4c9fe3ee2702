/*
 * Bridges the widgetset to the browser's DOM through Emscripten's EM_JS functions. Elements live
 * in the JavaScript array Module.uiElements, made on first use with the page's desktop element at
 * index 0; an Element is its index there. Strings cross as UTF-8 pointers decoded by UTF8ToString.
 * The wake timer, the settle call and the animation frame are each held to one pending at a time
 * by state on Module, and call back into exported C functions.
 */
#include "ui/ws/web/webdom.h"

#include <emscripten.h>

#include "ui/core/accessible.h"
#include "ui/core/menubar.h"

// The elements by number, kept by the page's glue; number 0 is the desktop.
// clang-format off
EM_JS(void, web_dom_init, (), {
    if (Module.uiElements) return;
    const desktop = document.getElementById("desktop");
    Module.uiElements = [desktop];
});
// The new id is the array's length before the push, so ids rise by one and are not reused; data-ui
// carries it for the page's event handlers. The parent id must name an element that is still
// there.
EM_JS(int, web_create_element, (const char* tag, int parent, const char* className), {
    const e = document.createElement(UTF8ToString(tag));
    const cls = UTF8ToString(className);
    if (cls) e.className = cls;
    e.style.position = "absolute";
    const id = Module.uiElements.length;
    Module.uiElements.push(e);
    e.dataset.ui = id;
    Module.uiElements[parent].appendChild(e);
    return id;
});
// The slot is set to null rather than removed, so every other id keeps its index.
EM_JS(void, web_remove_element, (int id), {
    const e = Module.uiElements[id];
    if (e) e.remove();
    Module.uiElements[id] = null;
});
EM_JS(void, web_place_element, (int id, int x, int y, int w, int h), {
    const s = Module.uiElements[id].style;
    s.left = x + "px"; s.top = y + "px"; s.width = w + "px"; s.height = h + "px";
});
EM_JS(void, web_show_element, (int id, bool shown), {
    Module.uiElements[id].style.display = shown ? "" : "none";
});
EM_JS(void, web_set_text, (int id, const char* text), {
    Module.uiElements[id].textContent = UTF8ToString(text);
});
EM_JS(void, web_set_attribute, (int id, const char* name, const char* value), {
    Module.uiElements[id].setAttribute(UTF8ToString(name), UTF8ToString(value));
});
EM_JS(void, web_set_style, (int id, const char* property, const char* value), {
    Module.uiElements[id].style.setProperty(UTF8ToString(property), UTF8ToString(value));
});
EM_JS(void, web_set_disabled, (int id, bool disabled), {
    Module.uiElements[id].disabled = disabled;
});
// Elements raised to stay on top stand in a band above the others, as the desktops keep such windows.
EM_JS(void, web_raise_element, (int id, bool onTop), {
    Module.uiTop = (Module.uiTop || 0) + 1;
    Module.uiElements[id].style.zIndex = Module.uiTop + (onTop ? 1000000 : 0);
});
EM_JS(void, web_focus_element, (int id), {
    const e = Module.uiElements[id];
    if (e) e.focus();  // unless it went meanwhile
});
EM_JS(void, web_empty_element, (int id), {
    Module.uiElements[id].replaceChildren();
});
// Width and height are assigned only when they differ, since assigning either clears the canvas; a
// zero size returns before ImageData, which rejects it. The byte view reads the program's heap
// directly.
EM_JS(void, web_put_pixels, (int id, const uint8_t* rgba, int width, int height), {
    const canvas = Module.uiElements[id];
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    if (width === 0 || height === 0) return;
    // Straight from the program's memory: putImageData copies what it is given.
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext("2d").putImageData(new ImageData(bytes, width, height), 0, 0);
});
EM_JS(int, web_viewport_width, (), { return document.documentElement.clientWidth; });
EM_JS(int, web_viewport_height, (), { return document.documentElement.clientHeight; });
EM_JS(double, web_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, web_set_text_marked, (int id, const char* before, const char* letter, const char* after), {
    const marked = document.createElement("u");
    marked.textContent = UTF8ToString(letter);
    Module.uiElements[id].replaceChildren(UTF8ToString(before), marked, UTF8ToString(after));
});
// Any earlier timer is cancelled first, so a later call replaces it; uiWake is cleared before the
// callback runs, marking that no wake is pending while it does.
EM_JS(void, web_set_wake_timer, (double delay), {
    if (Module.uiWake !== undefined) clearTimeout(Module.uiWake);
    Module.uiWake = undefined;
    if (delay < 0) return;
    Module.uiWake = setTimeout(() => {
        Module.uiWake = undefined;
        _web_timer_fired();
    }, delay);
});
// uiSettle stays true until the zero-delay timeout runs, so calls in between add nothing; it is
// reset before _web_settle, so settling may queue another turn.
EM_JS(void, web_queue_settle, (), {
    if (Module.uiSettle) return;
    Module.uiSettle = true;
    setTimeout(() => { Module.uiSettle = false; _web_settle(); }, 0);
});
// Same guard as the settle call: one requestAnimationFrame at a time, its flag cleared before the
// callback.
EM_JS(void, web_request_frame, (), {
    if (Module.uiFrame) return;
    Module.uiFrame = true;
    requestAnimationFrame(() => { Module.uiFrame = false; _web_animation_frame(); });
});
// clang-format on

namespace ui::web {

// The element array is made here on first use; the other wrappers expect it to exist already.
Element CreateElement(const char* tag, Element parent, const char* className) {
    web_dom_init();
    return web_create_element(tag, parent, className);
}
void RemoveElement(Element e) { web_remove_element(e); }
void PlaceElement(Element e, const TRect& r) { web_place_element(e, r.left, r.top, r.Width(), r.Height()); }
void ShowElement(Element e, bool shown) { web_show_element(e, shown); }
void SetElementText(Element e, const std::string& text) { web_set_text(e, text.c_str()); }
void SetElementAttribute(Element e, const char* name, const std::string& value) {
    web_set_attribute(e, name, value.c_str());
}
void SetElementStyle(Element e, const char* property, const std::string& value) {
    web_set_style(e, property, value.c_str());
}
void SetElementCaption(Element e, const std::string& caption) {
    const std::string shown = StripAccessKeys(caption);
    const size_t at = AccessLetterAt(caption);
    // A position at or past the end of the stripped text means there is no access letter, so the
    // caption is set as plain text.
    if (at >= shown.size()) return SetElementText(e, shown);
    // The letter whole, should it take more than one byte of UTF-8.
    size_t end = at + 1;
    while (end < shown.size() && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) ++end;
    // The loop above moves past UTF-8 continuation bytes (10xxxxxx): with shown "Éte" and at 0,
    // the lead byte 0xC3 is followed by 0x89, so end becomes 2 and both bytes go into the
    // underline.
    web_set_text_marked(e, shown.substr(0, at).c_str(), shown.substr(at, end - at).c_str(), shown.substr(end).c_str());
}
void SetElementDisabled(Element e, bool disabled) { web_set_disabled(e, disabled); }
void RaiseElement(Element e, bool onTop) { web_raise_element(e, onTop); }
void FocusElement(Element e) { web_focus_element(e); }
void EmptyElement(Element e) { web_empty_element(e); }
void PutPixels(Element canvas, const uint8_t* rgba, int width, int height) {
    web_put_pixels(canvas, rgba, width, height);
}
TPoint ViewportSize() { return {web_viewport_width(), web_viewport_height()}; }
// The glue falls back to 1 when the browser reports no ratio.
double DevicePixelRatio() { return web_device_pixel_ratio(); }
double NowMs() { return emscripten_get_now(); }
void SetWakeTimer(double delayMs) { web_set_wake_timer(delayMs); }
void QueueSettle() { web_queue_settle(); }
void RequestFrame() { web_request_frame(); }

}  // namespace ui::web
