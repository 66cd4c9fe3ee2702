// Native Windows windows over the Windows API. This folder (with a few platform files of ui/core) is
// the only place that includes windows.h.
#pragma once

#include <memory>

#include "ui/core/widgetset.h"

namespace ui {

std::unique_ptr<WidgetSet> CreateWin32WidgetSet();

}  // namespace ui
