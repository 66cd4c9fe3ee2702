#include <cstdio>

#include <windows.h>

#include "ui/core/log.h"
#include "ui/core/programname.h"
#include "ui/core/utf16.h"

namespace ui {

void WriteToSystemLog(const std::string& line) {
    const std::string entry = ProgramName() + ": " + line + "\n";
    OutputDebugStringW(Widen(entry).c_str());
    // A program without a console has no standard error unless its starter gave it one; writing then fails
    // quietly.
    std::fputs(entry.c_str(), stderr);
}

}  // namespace ui
