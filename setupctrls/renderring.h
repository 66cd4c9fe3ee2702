// RenderRing: blends a highlight's colour into a copy of the picture beneath it, lightly over the
// inscribed ellipse and strongly along a ring inside its edge; the hot variant whitens the ring's middle.
#pragma once

#include <cstdint>
#include <vector>

#include "setupctrls/ringgeometry.h"
#include "ui/core/graphics.h"

namespace setupctrls {

// The interior has one weight per marker, so its blend is a table per colour component, applied to
// blue, green and red, a pixel's first three bytes in memory as they are its low three bytes in a word.
// Quicker still, each table is almost always a multiply-high and an add,
//     table[old] = (((old·256·m) >> 16) + k) >> 8   for all 256 olds,
// with 16-bit m and k: m near b·2^16, and k any value within the bounds that the 256 entries set. The
// fourth byte keeps its value with m = 65535, k = 1. Where no such m is found the tables are looked up.
class InteriorBlend {
public:
    InteriorBlend(float strength, uint32_t colour);

    bool Multiplied() const { return multiplied_; }
    // m and k of the byte `index` of a pixel, when Multiplied().
    uint16_t Factor(int index) const { return factors_[index]; }
    uint16_t Offset(int index) const { return offsets_[index]; }

    // A run of pixels from source to target, which may be the same pixels, through the tables.
    void LookUp(const uint32_t* source, uint32_t* target, int count) const;

private:
    uint8_t tables_[3][256];
    bool multiplied_;
    uint16_t factors_[4] = {0, 0, 0, 65535}, offsets_[4] = {0, 0, 0, 1};
};

// What a marker's blend takes from its strength, colour and kind, worked out once: a highlight keeps the
// looks of its markers and renders the one it shows at each paint.
class RingLook {
public:
    // The strength lies from 0 to 1; another is refused with std::invalid_argument.
    RingLook(float strength, ui::TColor color, bool hot);

    float Strength() const { return strength_; }
    uint32_t Colour() const { return colour_; }  // as a pixel
    bool Hot() const { return hot_; }
    // The strength in eighths, or -1 when it is no whole number of them.
    int32_t Eighths() const { return eighths_; }
    const InteriorBlend& Interior() const { return interior_; }

private:
    float strength_;
    uint32_t colour_;
    bool hot_;
    int32_t eighths_;
    InteriorBlend interior_;
};

// The instruction sets the blend is built for: the least the build assumes and, on x86, SSE4.1 and AVX2.
// RenderRing takes the best that the processor runs, unless a test or a benchmark picks another.
enum class BlendPath { kBaseline, kSse41, kAvx2 };
// The paths of this build that this processor runs, the best last.
std::vector<BlendPath> BlendPaths();
const char* BlendPathName(BlendPath path);
// RenderRing takes `path` from now on; one that BlendPaths() lacks is refused with std::invalid_argument.
void UseBlendPath(BlendPath path);

// Touches only pixels strictly inside the ellipse inscribed in columns 0..maxColumn and rows 0..maxRow.
// A bitmap one pixel wide or high has no such pixel and is left as it is. The strength lies from 0 to 1;
// another strength, or a box larger than the bitmap, is refused with std::invalid_argument.
void RenderRing(ui::TBitmap& bitmap, int maxColumn, int maxRow, float strength, ui::TColor color, bool hot);

// The same over a box whose geometry is computed once for several markers of its size.
void RenderRing(ui::TBitmap& bitmap, const RingGeometry& geometry, float strength, ui::TColor color, bool hot);

// The marker over the box of `source` written into the same box of `target`, which then holds the
// source's pixels there with the ring blended in; the rest of the target is left as it is. Quickest with
// two bitmaps as wide as the box; one bitmap as source and target, or another width, costs copies of the
// box.
void RenderRing(const ui::TBitmap& source, ui::TBitmap& target, const RingGeometry& geometry, const RingLook& look);
void RenderRing(const ui::TBitmap& source, ui::TBitmap& target, const RingGeometry& geometry, float strength,
                ui::TColor color, bool hot);

}  // namespace setupctrls
