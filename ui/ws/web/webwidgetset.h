// The browser as the desktop: the page is the screen, forms are positioned elements, self-painted controls
// are canvases, native controls are HTML elements. The browser runs the loop; the core is driven through
// its wake hook and a turn after each event. This folder is the only place that includes emscripten.
#pragma once

#include <memory>

#include "ui/core/widgetset.h"

namespace ui {

std::unique_ptr<WidgetSet> CreateWebWidgetSet();

}  // namespace ui
