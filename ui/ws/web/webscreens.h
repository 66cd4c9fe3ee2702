// The page as the one screen. Where the viewport is narrower than the main window's designed client
// area, the whole desktop is scaled down to fit the viewport's width; the model keeps its units, and
// the screen it sees is the viewport in those units.
#pragma once

#include "ui/core/types.h"

namespace ui::web {

// CSS pixels per unit of the model: 1, or less where the desktop is scaled to fit.
double DesktopScale();
// Scales the desktop element for the viewport as it is now; the screen's size in the model's units.
TPoint FitDesktop();

}  // namespace ui::web
