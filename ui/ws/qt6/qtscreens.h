// The monitors: which one shows a rectangle, its work area, and the core told when a work area changes.
// On one monitor Qt knows the work area; with several it reports each monitor whole, so the strips that
// panels and docks keep along the screen's edges, as they announce them to the window manager (EWMH
// struts), are taken off here.
#pragma once

#include <QGuiApplication>
#include <vector>

#include "ui/core/widgetset.h"
#include "ui/core/workarea.h"

namespace ui::qt {

// The monitor that shows most of `r` (the primary one when none does), with its work area.
Monitor MonitorShowing(const TRect& r);

// Tells the core's events whenever a monitor's work area changes, monitors added later included.
void FollowWorkAreas(QGuiApplication& app);

// In the X server's pixels; none on another platform.
std::vector<ReservedStrip> PanelStrips();

// A monitor's work area: the monitor (in Qt's units, which keep its corner and are `scale` of the server's
// pixels each from there) less the panels' strips.
TRect PanelFreePart(const TRect& monitor, double scale);

}  // namespace ui::qt
