// A view of the program's windows put into one picture, to be saved or printed. It is composed from the
// model's own painting (TWinControl::PaintPicture), never read back from the screen, so no window of
// another program can appear in it, and it can be painted at any resolution.
#pragma once

#include <vector>

#include "ui/core/graphics.h"

namespace ui {

class TWinControl;

// The client areas of `parts` where they stand on screen relative to one another, each over those before
// it, on white; a form (a window over the first part) within a one-unit outline, as a frame shows it apart.
// `scale` device pixels to a unit (1: the size on a screen of 96 dots per inch); the bitmap keeps it.
TBitmap ComposePicture(const std::vector<TWinControl*>& parts, double scale);

}  // namespace ui
