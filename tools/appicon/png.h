// PNG encoding of a rendered size: 8-bit RGBA, no ancillary chunks, so the bytes depend on the
// pixels alone.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/appicon/raster.h"

namespace appicon {

std::vector<uint8_t> EncodePng(const Image& image);

}  // namespace appicon
