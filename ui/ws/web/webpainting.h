// Self-painted controls on <canvas>: the model paints (or keeps in its backing bitmap) the control's
// pixels at the device pixel ratio times the desktop's scale, and the canvas is given them whole at the
// browser's next frame.
#pragma once

#include <vector>

#include "ui/core/controls.h"
#include "ui/ws/web/webdom.h"

namespace ui::web {

// The model's pixels (0x00RRGGBB) in `area` as a canvas takes them (R, G, B, A bytes), and back.
std::vector<uint8_t> ToRgba(const TPixels& pixels, const TRect& area);
void FromRgba(const std::vector<uint8_t>& rgba, const TPixels& pixels, const TRect& area);
// A bitmap of one's own turned into a canvas's bytes where it stands, without a copy; its pixels are no
// longer the model's then.
const uint8_t* ToRgbaInPlace(TBitmap& bitmap);

class CanvasSurface {
public:
    // A canvas filling `container`, beneath the elements of the control's children.
    CanvasSurface(TWinControl& control, Element container);
    ~CanvasSurface();
    CanvasSurface(const CanvasSurface&) = delete;
    CanvasSurface& operator=(const CanvasSurface&) = delete;
    // Painted again at the next frame.
    void Invalidate();
    // Every canvas painted again: the device pixels per unit changed.
    static void InvalidateAll();
    // Painted at least once since shown.
    bool Painted() const { return painted_; }
    void Unpaint() { painted_ = false; }
    void Paint();

private:
    TWinControl& control_;
    Element canvas_;
    bool painted_ = false;
};

}  // namespace ui::web
