#include "ui/core/programname.h"

#include <string>

#include <windows.h>

#include "ui/core/utf16.h"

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
    std::wstring stem = file.substr(file.find_last_of(L"\\/") + 1);
    // "Settings.exe" is "Settings"; a name that only begins with its dot is all stem.
    if (const size_t dot = stem.rfind(L'.'); dot != std::wstring::npos && dot > 0) stem.resize(dot);
    return Narrow(stem);
}

}  // namespace ui
