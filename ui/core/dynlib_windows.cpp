#include "ui/core/dynlib.h"

#include <filesystem>
#include <system_error>

#include <windows.h>
#undef LoadLibrary

namespace ui {

namespace {

std::optional<bool> searchFlagsForTesting;

// A file name, never a path: the system's loader would search a relative path from the working folder.
bool IsFileName(const std::string& file) { return !file.empty() && file.find_first_of("/\\:") == std::string::npos; }

// UTF-8 inside, UTF-16 at the loader.
std::filesystem::path NativePath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

bool LoaderHasSearchFlags() {
    if (searchFlagsForTesting) return *searchFlagsForTesting;
    static const bool present = ::GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    return present;
}

// The system's words for why `file` did not load, naming the file.
std::string Refusal(const std::filesystem::path& file, DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    LocalFree(text);
    while (!message.empty() && iswspace(message.back())) message.pop_back();
    // A few messages hold the file as their insert; the others name none.
    if (const size_t insert = message.find(L"%1"); insert != std::wstring::npos)
        message.replace(insert, 2, file.wstring());
    else
        message = file.wstring() + L": " + message;
    return Utf8(message);
}

// Loads `file`, a full path, quietly: a copy that does not load fails instead of asking the user about it.
// The library's own dependencies come from its folder and the system's. Without the search flags the
// loader's older order for a full path applies, which would look in the working folder too: that is taken
// out of it for the whole process, as nothing here should ever come from there.
HMODULE LoadQuietly(const std::filesystem::path& file) {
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

std::string ProgramFolder() {
    std::wstring file(32768, L'\0');  // the longest path the system has
    file.resize(GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size())));
    return Utf8(std::filesystem::path(file).parent_path().wstring());
}

std::string SystemFolder() {
    std::wstring folder(GetSystemDirectoryW(nullptr, 0), L'\0');
    folder.resize(GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size())));
    return Utf8(folder);
}

}  // namespace

std::string SharedLibraryFileName(const std::string& name) { return name; }

LoadedLibrary LoadLibraryFrom(const std::vector<std::string>& directories, const std::string& name) {
    LoadedLibrary library;
    if (!IsFileName(name)) return library;
    for (const std::string& dir : directories) {
        const std::filesystem::path folder = NativePath(dir);
        if (!folder.is_absolute()) continue;
        const std::filesystem::path file = folder / NativePath(name);
        if ((library.module = LoadQuietly(file))) {
            library.refusal.clear();
            return library;
        }
        const DWORD error = GetLastError();
        std::error_code absent;
        if (!std::filesystem::exists(file, absent)) continue;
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
