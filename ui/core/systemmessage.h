// The system's own words for an error code on Windows (systemmessage_windows.cpp): what the user is told
// when the system refuses something.
#pragma once

#include <string>

namespace ui {

// The text of a Win32 error code (GetLastError's) or an HRESULT, without its closing line break; its
// number where the system has no text for it.
std::string SystemMessage(unsigned long code);

}  // namespace ui
