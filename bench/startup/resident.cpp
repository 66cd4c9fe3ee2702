// Keeps Wine's desktop process and services running between the runs of a start-up benchmark, as a
// user's session keeps them: Wine ends them once no program of the prefix is left. Asking for the desktop
// window starts the desktop process if it is not up yet.
//   resident.exe
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    GetDesktopWindow();
    Sleep(INFINITE);
    return 0;
}
