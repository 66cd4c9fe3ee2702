/*
 * Takes the name from the C library's program_invocation_short_name, the last part of its path.
 */
#include "ui/core/programname.h"

#include <cerrno>

namespace ui {

std::string ProgramName() { return program_invocation_short_name; }

}  // namespace ui
