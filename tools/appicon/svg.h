// The drawing as a scalable SVG document.
#pragma once

#include <string>
#include <vector>

#include "tools/appicon/shapes.h"

namespace appicon {

std::string Svg(const std::vector<Shape>& shapes, int designSize);

}  // namespace appicon
