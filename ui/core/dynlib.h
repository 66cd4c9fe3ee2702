// Loading shared libraries at run time under the platform's library names ("NAME.dll").
// Only the dynamic loader's own places are searched, never the current directory. On Linux over dlopen
// (dynlib.cpp), on Windows over the system's loader (dynlib_windows.cpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ui {

using HMODULE = void*;
using FARPROC = void (*)();

// A library looked for: its module, or nullptr and, when a copy was there but the loader refused it (a
// broken file, another machine's, a dependency missing), why: the loader's own words, naming the copy.
// A library that is simply not there has no refusal.
struct LoadedLibrary {
    HMODULE module = nullptr;
    std::string refusal;
};

// On Linux "NAME.dll" is the shared library "libNAME.so"; any other name, and every name on Windows, is
// taken as it is.
std::string SharedLibraryFileName(const std::string& name);
// Loads `name` by its full path in the first of `directories` whose copy loads: a copy that does not
// (another architecture, a broken file) gives way to the next. Relative and empty entries are skipped,
// as they would mean the current directory. No module when no copy loads or `name` holds a path.
LoadedLibrary LoadLibraryFrom(const std::vector<std::string>& directories, const std::string& name);
// Loads `name` from the directories the dynamic loader searches for this program (RPATH or RUNPATH,
// LD_LIBRARY_PATH, its default directories), then through the loader's cache of the directories
// configured in ld.so.conf, but only when none of the searched directories is relative or holds a copy
// (a copy the cache leads to that does not load counts as none: the loader does not say which it was).
// On Windows: by full path from the program's folder, then the system folder. No module when `name` holds
// a path.
LoadedLibrary LoadLibrary(const std::string& name);
FARPROC GetProcAddress(HMODULE module, const char* name);
// Sets `function` to `module`'s export `name` (nullptr when either is missing) and says whether it is there.
template <class Function> bool BindExport(Function& function, HMODULE module, const char* name) {
    function = reinterpret_cast<Function>(GetProcAddress(module, name));
    return function != nullptr;
}
// A function exported with the platform's calling convention for libraries (UI_WINAPI), taking
// `argumentBytes` bytes of arguments on 32-bit Windows: by its plain name, and on 32-bit Windows, where
// compilers decorate such names unless told otherwise, then as "_Name@N" and "Name@N".
FARPROC GetWinapiProcAddress(HMODULE module, const std::string& name, int argumentBytes);

#ifdef _WIN32
// A library of the system's own (Msftedit.dll, oleacc.dll, shcore.dll), from the system folder only: never
// a copy beside the program or in the working folder, where anyone who can leave a file could plant one.
// Every library the program loads itself, other than the maker's driver, goes through here. The module is
// the system's HMODULE (static_cast<::HMODULE>), never freed; nullptr when the system has no such library
// or `name` holds a path.
HMODULE LoadSystemLibrary(const std::string& name);

// Whether the loader takes the LOAD_LIBRARY_SEARCH_* flags is asked of the system (Windows 7 lacks them
// until the update that brought AddDllDirectory; the full paths libraries are loaded by then go with
// LOAD_WITH_ALTERED_SEARCH_PATH), unless a test gives the answer; std::nullopt asks the system again.
void SetLoaderHasSearchFlagsForTesting(std::optional<bool> answer);
#endif

}  // namespace ui
