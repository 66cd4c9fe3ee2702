// windows.h for this folder, included after the project's headers (whose constants it would rewrite),
// without the function-like macros that clash with the layer's own names.
#pragma once

#include <windows.h>
#include <windowsx.h>

#undef DrawText
#undef PostMessage
#undef MessageBox
#undef LoadLibrary
#undef FindResource
#undef DefWindowProc
#undef SetProp

// The special places in the z-order, and the parent of message-only windows, as values: their macros cast
// to HWND, which the layer's namespace declares too.
inline const ::HWND kMessageOnly = HWND_MESSAGE;
inline const ::HWND kZTop = HWND_TOP;
inline const ::HWND kZTopMost = HWND_TOPMOST;
inline const ::HWND kZNoTopMost = HWND_NOTOPMOST;
