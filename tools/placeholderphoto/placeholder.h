// The drawing that stands in for a new product's photograph until its own is taken: a bare board of the
// board image's size, 600 x 288, with a connector, a jumper block and a trimmer where the product kit's
// description puts its three circles, the maker's and the card's names, and a note that it is a
// placeholder.
#pragma once

#include <string>

#include "tools/boardphoto/canvas.h"

namespace placeholderphoto {

boardphoto::Canvas DrawPlaceholder(const std::string& maker, const std::string& card);

}  // namespace placeholderphoto
