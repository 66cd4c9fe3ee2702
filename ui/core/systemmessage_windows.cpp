#include "ui/core/systemmessage.h"

#include <cstdio>
#include <cwctype>

#include <windows.h>

#include "ui/core/utf16.h"

namespace ui {

std::string SystemMessage(unsigned long code) {
    // The system's texts are kept under the Win32 error an HRESULT wraps.
    if (HRESULT_FACILITY(code) == FACILITY_WIN32 && (code & 0x80000000u)) code = HRESULT_CODE(code);
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && iswspace(message.back())) message.pop_back();
    if (!message.empty()) return Narrow(message);
    // An HRESULT is known by its hexadecimal form, a Win32 error by its decimal one.
    char number[24];
    std::snprintf(number, sizeof number, code & 0x80000000u ? "error 0x%08lX" : "error %lu", code);
    return number;
}

}  // namespace ui
