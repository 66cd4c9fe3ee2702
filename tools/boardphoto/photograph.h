// Writes a drawn board as a product's photograph: a progressive JPEG with three components without
// subsampling, JFIF 1.01 at 180 dots per inch and an embedded sRGB profile, the same bytes on every run.
#pragma once

#include "tools/boardphoto/canvas.h"

namespace boardphoto {

// False, with the reason on standard error, when the file cannot be written.
bool WritePhotograph(const Canvas& canvas, const char* path);

}  // namespace boardphoto
