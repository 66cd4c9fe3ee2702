// Putting a finished file in the place of another in one step, and removing one, with UTF-8 names: over
// the C library on Linux and in a browser (renamefile.cpp), over the system's own calls on Windows
// (renamefile_windows.cpp), where std::filesystem's conversions would bring libstdc++'s locales into the
// program.
#pragma once

#include <string>

namespace ui {

// Renames `from` to `to`, replacing a file already there; throws Exception with the system's reason.
void RenameOver(const std::string& from, const std::string& to);
// Removes the file `path` if it is there; quietly, as a clean-up after a failure.
void RemoveFile(const std::string& path) noexcept;

}  // namespace ui
