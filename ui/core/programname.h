// The name the program was started under, without folder or extension: the application's default title.
#pragma once

#include <string>

namespace ui {

std::string ProgramName();

}  // namespace ui
