// The Windows icon container: a directory of the sizes, then each picture. Sizes up to 128 pixels are
// 32-bit device-independent bitmaps with an AND mask, which every version of the system and the
// resource compiler read; 256 pixels is stored as PNG, as the system expects at that size.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/appicon/raster.h"

namespace appicon {

struct IconEntry {
    Image image;
    std::vector<uint8_t> png;  // the same picture encoded; used for the 256-pixel entry
};

std::vector<uint8_t> IcoFile(const std::vector<IconEntry>& entries);

}  // namespace appicon
