/*
 * Composes one bitmap from several windowed controls as they stand on screen. Each part's client
 * area is placed by its screen position, the union of these areas sets the picture's size, and
 * each part paints itself into the picture at `scale`. A part after the first that is a form gets
 * a one-pixel grey outline around its client area, drawn before it paints.
 */
#include "ui/core/picture.h"

#include "ui/core/forms.h"

namespace ui {
namespace {

constexpr TColor kOutline = 0x808080;

// Where a part's client area stands on screen, and what of the picture it covers.
struct Placed {
    TWinControl* part;
    TRect client;
    TRect covered;
};

}  // namespace

TBitmap ComposePicture(const std::vector<TWinControl*>& parts, double scale) {
    std::vector<Placed> placed;
    TRect all;
    for (size_t i = 0; i < parts.size(); ++i) {
        TWinControl* part = parts[i];
        const TPoint at = part->ClientToScreen({0, 0});
        const TRect client = Bounds(at.x, at.y, part->ClientWidth(), part->ClientHeight());
        // The first part is never outlined, even when it is a form.
        const bool outlined = i > 0 && dynamic_cast<TForm*>(part);
        placed.push_back({part, client, outlined ? client.Inflate(1, 1) : client});
        all = all.Union(placed.back().covered);
    }
    TBitmap picture;
    TCanvas sizing(picture.View(), {0, 0}, {}, scale);
    // The union is moved to the origin and turned into device pixels at `scale`, which gives the
    // bitmap's size.
    const TRect size = sizing.ToDevice(all.Offset(-all.left, -all.top));
    picture.SetSize(size.Width(), size.Height());
    picture.SetScale(scale);
    TCanvas canvas(picture.View(), {0, 0}, picture.View().Rect(), scale);
    canvas.BrushColor = clWhite;
    // Places the parts do not cover, such as gaps between separate windows, stay white.
    canvas.FillRect(all.Offset(-all.left, -all.top));
    for (const Placed& p : placed) {
        if (p.covered != p.client) {
            canvas.BrushColor = kOutline;
            canvas.FrameRect(p.covered.Offset(-all.left, -all.top));
        }
        const TRect at = canvas.ToDevice(p.client.Offset(-all.left, -all.top));
        p.part->PaintPicture(picture.View(), {at.left, at.top}, scale);
    }
    return picture;
}

}  // namespace ui
