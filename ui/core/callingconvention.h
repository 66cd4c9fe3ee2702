// The calling convention of the functions a Windows library exports (WINAPI); nothing elsewhere.
#pragma once

#ifdef _WIN32
#define UI_WINAPI __stdcall
#else
#define UI_WINAPI
#endif
