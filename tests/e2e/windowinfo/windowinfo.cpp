// windowinfo TITLE: prints how the Windows API sees the top-level window titled TITLE. First
// its window rectangle (the outer one, frame included), then its inside (the client area and the menu
// bar above it), each in screen coordinates as "left top right bottom"; then "foreground" or
// "background", and the thread that the window belongs to; then the title of its owner (empty when it
// has none). Under Wine this is what the program itself sees: the window manager's view tells only
// the part of the window that it frames, and which window it last gave the focus to, while Wine sends
// keys to its own foreground window.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

struct Search {
    const wchar_t* title;
    HWND found;
};

// The visible top-level window with the title, else the first hidden one: the hidden one tells where
// the window was.
BOOL CALLBACK Match(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t title[256];
    if (!GetWindowTextW(window, title, 256) || std::wcscmp(title, search->title) != 0) return TRUE;
    if (!search->found || IsWindowVisible(window)) search->found = window;
    return !IsWindowVisible(window);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: windowinfo TITLE\n", stderr);
        return 2;
    }
    // In the screen's pixels whatever its scale: a program unaware of scales is told coordinates divided by it.
    SetProcessDPIAware();
    Search search{argv[1], nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    const HWND window = search.found;
    if (!window) {
        std::fprintf(stderr, "windowinfo: no window titled %ls\n", argv[1]);
        return 1;
    }
    RECT outer, inside;
    GetWindowRect(window, &outer);
    GetClientRect(window, &inside);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&inside), 2);
    MENUBARINFO menu{};
    menu.cbSize = sizeof menu;
    if (GetMenu(window) && GetMenuBarInfo(window, OBJID_MENU, 0, &menu)) inside.top = menu.rcBar.top;
    wchar_t owner[256] = L"";
    if (const HWND ownerWindow = GetWindow(window, GW_OWNER)) GetWindowTextW(ownerWindow, owner, 256);
    std::printf("%ld %ld %ld %ld\n%ld %ld %ld %ld\n%s %lu\n%ls\n", outer.left, outer.top, outer.right, outer.bottom,
                inside.left, inside.top, inside.right, inside.bottom,
                GetForegroundWindow() == window ? "foreground" : "background",
                static_cast<unsigned long>(GetWindowThreadProcessId(window, nullptr)), owner);
    return 0;
}
