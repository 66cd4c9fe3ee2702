// Loading shared libraries at run time under the platform's library names ("NAME.dll").
// Only the dynamic loader's own places are searched, never the current directory. On Linux over dlopen
// (dynlib.cpp), on Windows over the system's loader (dynlib_windows.cpp).
#pragma once

#include <string>
#include <vector>

namespace ui {

using HMODULE = void*;
using FARPROC = void (*)();

// On Linux "NAME.dll" is the shared library "libNAME.so"; any other name, and every name on Windows, is
// taken as it is.
std::string SharedLibraryFileName(const std::string& name);
// Loads `name` by its full path in the first of `directories` whose copy loads: a copy that does not
// (another architecture, a broken file) gives way to the next. Relative and empty entries are skipped,
// as they would mean the current directory. nullptr when no copy loads or `name` holds a path.
HMODULE LoadLibraryFrom(const std::vector<std::string>& directories, const std::string& name);
// Loads `name` from the directories the dynamic loader searches for this program (RPATH or RUNPATH,
// LD_LIBRARY_PATH, its default directories), then through the loader's cache of the directories
// configured in ld.so.conf, but only when none of the searched directories is relative or holds a copy.
// On Windows: from the program's folder, then the system folder. nullptr when `name` holds a path.
HMODULE LoadLibrary(const std::string& name);
#ifdef _WIN32
// Loads the system's own library `name` from the system folder only: never the program's folder, where a
// planted copy may lie. nullptr when `name` holds a path.
HMODULE LoadSystemLibrary(const std::string& name);
#endif
FARPROC GetProcAddress(HMODULE module, const char* name);

}  // namespace ui
