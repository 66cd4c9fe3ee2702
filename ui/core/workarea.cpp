/*
 * Shrinks a monitor's rectangle by each reserved strip that overlaps it, moving only the edge on
 * that strip's side.
 */
#include "ui/core/workarea.h"

#include <algorithm>

namespace ui {

TRect WorkAreaOf(const TRect& monitor, const std::vector<ReservedStrip>& strips) {
    TRect work = monitor;
    for (const ReservedStrip& s : strips) {
        // A strip on another monitor leaves this one whole.
        if (s.area.Intersect(monitor).Empty()) continue;
        switch (s.side) {
            case ReservedStrip::Left: work.left = std::max(work.left, s.area.right); break;
            case ReservedStrip::Right: work.right = std::min(work.right, s.area.left); break;
            case ReservedStrip::Top: work.top = std::max(work.top, s.area.bottom); break;
            case ReservedStrip::Bottom: work.bottom = std::min(work.bottom, s.area.top); break;
        }
    }
    // When the strips together cross the edges, all of them are dropped and the whole monitor is
    // returned.
    return work.Empty() ? monitor : work;
}

}  // namespace ui
