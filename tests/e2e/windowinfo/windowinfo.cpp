// windowinfo TITLE: prints how the Windows API sees the visible top-level window titled TITLE. First
// its window rectangle (the outer one, frame included), then its inside (the client area and the menu
// bar above it), each in screen coordinates as "left top right bottom"; then "foreground" or
// "background". Under Wine this is what the program itself sees: the window manager's view tells only
// the part of the window that it frames, and which window it last gave the focus to, while Wine sends
// keys to its own foreground window.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: windowinfo TITLE\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window || !IsWindowVisible(window)) {
        std::fprintf(stderr, "windowinfo: no visible window titled %ls\n", argv[1]);
        return 1;
    }
    RECT outer, inside;
    GetWindowRect(window, &outer);
    GetClientRect(window, &inside);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&inside), 2);
    MENUBARINFO menu{};
    menu.cbSize = sizeof menu;
    if (GetMenu(window) && GetMenuBarInfo(window, OBJID_MENU, 0, &menu)) inside.top = menu.rcBar.top;
    std::printf("%ld %ld %ld %ld\n%ld %ld %ld %ld\n%s\n", outer.left, outer.top, outer.right, outer.bottom, inside.left,
                inside.top, inside.right, inside.bottom, GetForegroundWindow() == window ? "foreground" : "background");
    return 0;
}
