/*
 * Paints the core's controls onto HTML canvases. A CanvasSurface owns one canvas element per
 * control and joins a list of all surfaces. Invalidate queues the surface on a second, invalid
 * list and asks for an animation frame, in which web_animation_frame paints every queued surface.
 * The pixel helpers turn the core's XRGB words into the RGBA bytes a canvas takes, and back again.
 */
#include "ui/ws/web/webpainting.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/ws/web/webcontext.h"
#include "ui/ws/web/webscreens.h"

namespace ui::web {

namespace {
// A pixel's R, G, B and opaque A bytes, in memory order, as one word.
uint32_t Rgba(uint32_t xrgb) { return 0xFF000000u | (xrgb & 0xFFu) << 16 | (xrgb & 0xFF00u) | (xrgb >> 16 & 0xFFu); }
}  // namespace

std::vector<uint8_t> ToRgba(const TPixels& pixels, const TRect& area) {
    // Four bytes per pixel of the area, written row after row with no padding between rows.
    std::vector<uint8_t> rgba(static_cast<size_t>(area.Width()) * static_cast<size_t>(area.Height()) * 4);
    uint8_t* out = rgba.data();
    for (int y = area.top; y < area.bottom; ++y)
        for (const uint32_t *p = pixels.ScanLine(y) + area.left, *end = p + area.Width(); p != end; ++p, out += 4) {
            const uint32_t word = Rgba(*p);
            std::memcpy(out, &word, 4);
        }
    return rgba;
}

// Overwrites the bitmap, so after this call it holds RGBA words rather than the core's format.
const uint8_t* ToRgbaInPlace(TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (uint32_t *p = bitmap.ScanLine(y), *end = p + bitmap.Width(); p != end; ++p) *p = Rgba(*p);
    return reinterpret_cast<const uint8_t*>(bitmap.ScanLine(0));
}

// Reverses ToRgba over the area and drops the alpha byte: bytes 12 34 56 FF give 0x123456.
void FromRgba(const std::vector<uint8_t>& rgba, const TPixels& pixels, const TRect& area) {
    const uint8_t* in = rgba.data();
    for (int y = area.top; y < area.bottom; ++y)
        for (uint32_t *p = pixels.ScanLine(y) + area.left, *end = p + area.Width(); p != end; ++p, in += 4)
            *p = (static_cast<uint32_t>(in[0]) << 16) | (static_cast<uint32_t>(in[1]) << 8) | in[2];
}

namespace {
std::vector<CanvasSurface*>& Invalid() {
    static std::vector<CanvasSurface*> surfaces;
    return surfaces;
}

std::vector<CanvasSurface*>& All() {
    static std::vector<CanvasSurface*> surfaces;
    return surfaces;
}

}  // namespace

CanvasSurface::CanvasSurface(TWinControl& control, Element container)
        : control_(control), canvas_(CreateElement("canvas", container, "surface")) {
    SetElementAttribute(canvas_, "data-painted", "");
    SetElementStyle(canvas_, "left", "0");
    SetElementStyle(canvas_, "top", "0");
    SetElementStyle(canvas_, "width", "100%");
    SetElementStyle(canvas_, "height", "100%");
    All().push_back(this);
    Invalidate();
}

CanvasSurface::~CanvasSurface() {
    // A surface destroyed while it is queued is taken off both lists, so no frame paints it
    // afterwards.
    std::erase(Invalid(), this);
    std::erase(All(), this);
    RemoveElement(canvas_);
}

void CanvasSurface::Invalidate() {
    // A surface invalidated twice before a frame is queued once, so it is painted once.
    if (std::find(Invalid().begin(), Invalid().end(), this) == Invalid().end()) Invalid().push_back(this);
    RequestFrame();
}

void CanvasSurface::InvalidateAll() {
    for (CanvasSurface* s : All()) s->Invalidate();
}

void CanvasSurface::Paint() {
    WidgetSetEvents* events = Shared().events;
    if (!events || !control_.Visible()) return;
    // Device pixels per unit: the canvas shows as many pixels as the screen has under it, however scaled.
    const double scale = DevicePixelRatio() * DesktopScale();
    if (control_.KeepsBacking()) {
        // Straight from the control's own bitmap, which the model keeps painted.
        if (const TBitmap* backing = events->PaintedBacking(control_, scale)) {
            const TPixels pixels{const_cast<uint32_t*>(backing->ScanLine(0)), backing->Width(), backing->Height(),
                                 backing->Width()};
            const std::vector<uint8_t> rgba = ToRgba(pixels, pixels.Rect());
            PutPixels(canvas_, rgba.data(), backing->Width(), backing->Height());
        }
    } else {
        // Otherwise the control is painted afresh into a bitmap the size of its client rect in
        // device pixels. An empty bitmap skips PaintControl but is still put on the canvas.
        const TRect device = ScaleRect(control_.ClientRect(), scale);
        TBitmap pixels(device.Width(), device.Height());
        if (!pixels.Empty()) events->PaintControl(control_, pixels.View(), {0, 0}, control_.ClientRect(), scale);
        PutPixels(canvas_, ToRgbaInPlace(pixels), pixels.Width(), pixels.Height());
    }
    painted_ = true;
}

}  // namespace ui::web

// Before the browser's next paint: the canvases invalidated since the last one are painted; a window
// painted for the first time lets the core's loop go idle.
extern "C" EMSCRIPTEN_KEEPALIVE void web_animation_frame() {
    using namespace ui::web;
    // The queue is moved out and cleared before painting. A surface invalidated while this frame
    // paints is therefore queued for the next frame rather than being lost here.
    const std::vector<CanvasSurface*> surfaces = std::move(Invalid());
    Invalid().clear();
    bool first = false;
    for (CanvasSurface* s : surfaces) {
        // Set if any surface in this frame had never been painted before.
        first = first || !s->Painted();
        s->Paint();
    }
    if (first) QueueSettle();
}
