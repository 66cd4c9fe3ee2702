// The strips along the screen's edges that panels and docks keep, as they announce them to the window
// manager (EWMH struts). On one monitor Qt knows the work area; with several it reports each monitor whole.
#pragma once

#include <vector>

#include "ui/core/workarea.h"

namespace ui::qt {

// In the X server's pixels; none on another platform.
std::vector<ReservedStrip> PanelStrips();

// A monitor's work area: the monitor (in Qt's units, which keep its corner and are `scale` of the server's
// pixels each from there) less the panels' strips.
TRect PanelFreePart(const TRect& monitor, double scale);

}  // namespace ui::qt
