// Renders the drawing at a given pixel size, anti-aliased by sampling each pixel on a regular grid.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/appicon/shapes.h"

namespace appicon {

// A square picture, rows from the top, 4 bytes a pixel: red, green, blue, alpha (not premultiplied).
struct Image {
    int size;
    std::vector<uint8_t> rgba;
};

Image Render(const std::vector<Shape>& shapes, int designSize, int size);

}  // namespace appicon
