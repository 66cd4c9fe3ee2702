/*
 * Writes each log line to standard error as "name: line", with the program's name first.
 */
#include <cstdio>

#include "ui/core/log.h"
#include "ui/core/programname.h"

namespace ui {

void WriteToSystemLog(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), line.c_str());
}

}  // namespace ui
