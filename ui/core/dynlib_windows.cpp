#include "ui/core/dynlib.h"

#include <filesystem>

#include <windows.h>
#undef LoadLibrary

namespace ui {

namespace {

// A file name, never a path: the system's loader would search a relative path from the working folder.
bool IsFileName(const std::string& file) {
    return !file.empty() && file.find_first_of("/\\:") == std::string::npos;
}

// UTF-8 inside, UTF-16 at the loader.
std::filesystem::path NativePath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A copy that does not load fails quietly instead of asking the user about it.
HMODULE LoadQuietly(const std::filesystem::path& file, DWORD searchFlags) {
    DWORD previous = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, searchFlags);
    SetThreadErrorMode(previous, nullptr);
    return module;
}

// The loader takes the LOAD_LIBRARY_SEARCH_* flags where it has AddDllDirectory (Windows 8, or 7 with its
// update); elsewhere it refuses them.
bool LoaderTakesSearchFlags() {
    static const bool takes = ::GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    return takes;
}

}  // namespace

std::string SharedLibraryFileName(const std::string& name) { return name; }

HMODULE LoadLibraryFrom(const std::vector<std::string>& directories, const std::string& name) {
    if (!IsFileName(name)) return nullptr;
    for (const std::string& dir : directories) {
        const std::filesystem::path folder = NativePath(dir);
        if (!folder.is_absolute()) continue;
        // The library's own dependencies come from its folder and the system's, as for the program's.
        if (HMODULE module = LoadQuietly(folder / NativePath(name),
                                         LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32))
            return module;
    }
    return nullptr;
}

HMODULE LoadLibrary(const std::string& name) {
    if (!IsFileName(name)) return nullptr;
    return LoadQuietly(NativePath(name), LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE LoadSystemLibrary(const std::string& name) {
    if (!IsFileName(name)) return nullptr;
    if (LoaderTakesSearchFlags()) return LoadQuietly(NativePath(name), LOAD_LIBRARY_SEARCH_SYSTEM32);
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    // By its full path; its own dependencies then come from its folder too.
    return LoadQuietly(std::filesystem::path(folder) / NativePath(name), LOAD_WITH_ALTERED_SEARCH_PATH);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<FARPROC>(::GetProcAddress(static_cast<::HMODULE>(module), name));
}

}  // namespace ui
