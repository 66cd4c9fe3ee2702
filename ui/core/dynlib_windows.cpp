#include "ui/core/dynlib.h"

#include <windows.h>
#undef LoadLibrary

#include "ui/core/systemmessage.h"
#include "ui/core/utf16.h"

namespace ui {

namespace {

std::optional<bool> searchFlagsForTesting;

// A file name, never a path: the system's loader would search a relative path from the working folder.
bool IsFileName(const std::string& file) { return !file.empty() && file.find_first_of("/\\:") == std::string::npos; }

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// From a drive's root ("C:\...") or a share's ("\\server\..."): any other path would be taken from the
// working folder or the current drive.
bool IsAbsolute(const std::wstring& path) {
    if (path.size() > 1 && path[1] == L':') return path.size() > 2 && IsSeparator(path[2]);
    return path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]) &&
           path.find_first_of(L"\\/", 2) != std::wstring::npos;
}

std::wstring InFolder(const std::wstring& folder, const std::wstring& file) {
    return IsSeparator(folder.back()) ? folder + file : folder + L'\\' + file;
}

bool Exists(const std::wstring& file) { return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool LoaderHasSearchFlags() {
    if (searchFlagsForTesting) return *searchFlagsForTesting;
    static const bool present = ::GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    return present;
}

// The system's words for why `file` did not load, naming the file.
std::string Refusal(const std::wstring& file, DWORD error) {
    std::string message = SystemMessage(error);
    // A few messages hold the file as their insert; the others name none.
    if (const size_t insert = message.find("%1"); insert != std::string::npos)
        message.replace(insert, 2, Narrow(file));
    else
        message = Narrow(file) + ": " + message;
    return message;
}

// Loads `file`, a full path, quietly: a copy that does not load fails instead of asking the user about it.
// The library's own dependencies come from its folder and the system's. Without the search flags the
// loader's older order for a full path applies, which would look in the working folder too: that is taken
// out of it for the whole process, as nothing here should ever come from there.
HMODULE LoadQuietly(const std::wstring& file) {
    DWORD flags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
    if (!LoaderHasSearchFlags()) {
        static const bool workingFolderLeftOut = SetDllDirectoryW(L"") != 0;
        (void)workingFolderLeftOut;
        flags = LOAD_WITH_ALTERED_SEARCH_PATH;
    }
    DWORD previous = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, flags);
    const DWORD error = GetLastError();
    SetThreadErrorMode(previous, nullptr);
    SetLastError(error);
    return module;
}

// With its closing separator, so that a drive's root stays one.
std::string ProgramFolder() {
    std::wstring file(32768, L'\0');  // the longest path the system has
    file.resize(GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size())));
    return Narrow(file.substr(0, file.find_last_of(L"\\/") + 1));
}

std::string SystemFolder() {
    std::wstring folder(GetSystemDirectoryW(nullptr, 0), L'\0');
    folder.resize(GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size())));
    return Narrow(folder);
}

}  // namespace

std::string SharedLibraryFileName(const std::string& name) { return name; }

LoadedLibrary LoadLibraryFrom(const std::vector<std::string>& directories, const std::string& name) {
    LoadedLibrary library;
    if (!IsFileName(name)) return library;
    for (const std::string& dir : directories) {
        const std::wstring folder = Widen(dir);
        if (!IsAbsolute(folder)) continue;
        const std::wstring file = InFolder(folder, Widen(name));
        if ((library.module = LoadQuietly(file))) {
            library.refusal.clear();
            return library;
        }
        const DWORD error = GetLastError();
        if (!Exists(file)) continue;
        library.refusal += (library.refusal.empty() ? "" : "; ") + Refusal(file, error);
    }
    return library;
}

LoadedLibrary LoadLibrary(const std::string& name) { return LoadLibraryFrom({ProgramFolder(), SystemFolder()}, name); }

HMODULE LoadSystemLibrary(const std::string& name) { return LoadLibraryFrom({SystemFolder()}, name).module; }

void SetLoaderHasSearchFlagsForTesting(std::optional<bool> answer) { searchFlagsForTesting = answer; }

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<FARPROC>(::GetProcAddress(static_cast<::HMODULE>(module), name));
}

FARPROC GetWinapiProcAddress(HMODULE module, const std::string& name, [[maybe_unused]] int argumentBytes) {
    if (FARPROC plain = GetProcAddress(module, name.c_str())) return plain;
#ifndef _WIN64
    // Microsoft's compiler exports a __stdcall function as "_Name@N" unless a .def file renames it, GNU's
    // as "Name@N" unless linked with --kill-at.
    const std::string decorated = name + "@" + std::to_string(argumentBytes);
    for (const std::string& exported : {"_" + decorated, decorated})
        if (FARPROC function = GetProcAddress(module, exported.c_str())) return function;
#endif
    return nullptr;
}

}  // namespace ui
