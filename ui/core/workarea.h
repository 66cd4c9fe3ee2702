// The part of a monitor that windows may use, where the window system tells only which strips along the
// screen's edges its panels and docks keep for themselves.
#pragma once

#include <vector>

#include "ui/core/types.h"

namespace ui {

// A strip a panel keeps along one side of the screen, in screen coordinates.
struct ReservedStrip {
    enum Side { Left, Right, Top, Bottom } side;
    TRect area;
};

// The monitor less every strip that reaches into it, cut from the strip's side. A strip that would leave
// nothing of the monitor is not honoured.
TRect WorkAreaOf(const TRect& monitor, const std::vector<ReservedStrip>& strips);

}  // namespace ui
