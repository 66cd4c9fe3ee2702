// The program's log: what support needs to know and the user is not shown, such as why the maker's driver
// library could not be used. One line per entry, to standard error and, on Windows, where a program
// started from its icon has none, to the debugger's output (OutputDebugStringW) as well.
#pragma once

#include <functional>
#include <string>

namespace ui {

void Log(const std::string& line);

// Where Log's lines go instead of the program's log; an empty sink gives them back to it. For tests.
using LogSink = std::function<void(const std::string& line)>;
void SetLogSinkForTesting(LogSink sink);

// The platform's own log, where Log writes when no sink is set: the line, after the program's name.
void WriteToSystemLog(const std::string& line);

}  // namespace ui
