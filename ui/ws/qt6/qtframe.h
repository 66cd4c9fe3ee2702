// The frame a window manager draws around a window, known before the window is shown.
#pragma once

#include <QWidget>
#include <optional>

#include "ui/core/widgetset.h"

namespace ui::qt {

// Asks the window manager which frame it would draw around `window` (not yet shown), as a
// window manager that follows the desktop conventions answers; nothing when it cannot say.
std::optional<FrameMetrics> AskFrameExtents(QWidget& window);

}  // namespace ui::qt
