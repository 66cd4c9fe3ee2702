// RenderRing: blends a highlight's colour into a copy of the picture beneath it, lightly over the
// inscribed ellipse and strongly along a ring inside its edge; the hot variant whitens the ring's middle.
#pragma once

#include "setupctrls/ringgeometry.h"
#include "ui/core/graphics.h"

namespace setupctrls {

// Touches only pixels strictly inside the ellipse inscribed in columns 0..maxColumn and rows 0..maxRow.
// A bitmap one pixel wide or high has no such pixel and is left as it is. The strength lies from 0 to 1;
// another strength, or a box larger than the bitmap, is refused with std::invalid_argument.
void RenderRing(ui::TBitmap& bitmap, int maxColumn, int maxRow, float strength, ui::TColor color, bool hot);

// The same over a box whose geometry is computed once for several markers of its size.
void RenderRing(ui::TBitmap& bitmap, const RingGeometry& geometry, float strength, ui::TColor color, bool hot);

// The marker over the box of `source` written into the same box of `target`, which then holds the
// source's pixels there with the ring blended in; the rest of the target is left as it is. Quicker than
// a copy followed by the blend in place. Source and target may be one bitmap.
void RenderRing(const ui::TBitmap& source, ui::TBitmap& target, const RingGeometry& geometry, float strength, ui::TColor color,
                bool hot);

}  // namespace setupctrls
