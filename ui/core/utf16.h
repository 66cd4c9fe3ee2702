// Text between the program's UTF-8 and the UTF-16 of the Windows API (utf16_windows.cpp). The Windows
// files keep paths in these strings too: std::filesystem's conversions would link libstdc++'s locales and
// streams into the program, 0.9 MB of it.
#pragma once

#include <string>
#include <string_view>

namespace ui {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace ui
