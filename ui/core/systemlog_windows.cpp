#include <cstdio>

#include <windows.h>

#include "ui/core/log.h"
#include "ui/core/programname.h"

namespace ui {

void WriteToSystemLog(const std::string& line) {
    const std::string entry = ProgramName() + ": " + line + "\n";
    const int length = static_cast<int>(entry.size());
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, entry.data(), length, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, entry.data(), length, wide.data(), static_cast<int>(wide.size()));
    OutputDebugStringW(wide.c_str());
    // A program without a console has no standard error unless its starter gave it one; writing then fails
    // quietly.
    std::fputs(entry.c_str(), stderr);
}

}  // namespace ui
