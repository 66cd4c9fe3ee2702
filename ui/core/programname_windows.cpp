#include "ui/core/programname.h"

#include <filesystem>
#include <string>

#include <windows.h>

namespace ui {

std::string ProgramName() {
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        file.resize(file.size() * 2);
    }
    const std::u8string stem = std::filesystem::path(file).stem().u8string();
    return {stem.begin(), stem.end()};
}

}  // namespace ui
