// The program's icon: the serial board seen from above, its 9-pin serial connector in front.
#pragma once

#include <vector>

#include "tools/appicon/shapes.h"

namespace appicon {

// The drawing's units: the icon is kDesignSize units square.
constexpr int kDesignSize = 256;

// Bottom to top: later shapes cover earlier ones.
std::vector<Shape> DrawIcon();

}  // namespace appicon
