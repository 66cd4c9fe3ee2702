// accessibleclient: reads the program as a screen reader does, from a process of its own, through the
// Windows accessibility interface (AccessibleObjectFromWindow, WinEvents). In the top-level window
// titled TITLE, "the board" is the child window whose client object is a group (ROLE_SYSTEM_GROUPING).
//
//   accessibleclient board TITLE OUT        writes the board and each of its children to the file OUT, a line
//                                           each: name, role, description, "left top width height", states
//                                           (hexadecimal) and default action, separated by tabs; then
//                                           "focus" and the name of what get_accFocus names (the board's own
//                                           for CHILDID_SELF; "-": nothing)
//   accessibleclient pin TITLE NAME         runs the default action of the board's child named NAME
//   accessibleclient watch OUT              writes "ready" to OUT once it listens, then a line for each focus
//                                           event of any program: the name of the object or child that got it
//
// Files, not pipes: a service Wine starts for the tool would hold a pipe open. Failures go to the standard
// error with their HRESULT, and the status is 1.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

#include "ui/ws/win32/childid.h"

namespace {

using ui::win32::ChildId;

int Fail(const char* what, HRESULT hr) {
    std::fprintf(stderr, "accessibleclient: %s: 0x%08lx\n", what, static_cast<unsigned long>(hr));
    return 1;
}

std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible& a, LONG id) {
    BSTR text = nullptr;
    if ((a.*get)(ChildId(id), &text) != S_OK || !text) return L"";
    std::wstring out(text);
    SysFreeString(text);
    return out;
}

LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible& a, LONG id) {
    VARIANT v;
    VariantInit(&v);
    const bool ok = (a.*get)(ChildId(id), &v) == S_OK && v.vt == VT_I4;
    const LONG n = ok ? v.lVal : -1;
    VariantClear(&v);
    return n;
}

struct BoardSearch {
    IAccessible* board = nullptr;
};

BOOL CALLBACK FindBoard(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<BoardSearch*>(param);
    IAccessible* a = nullptr;
    if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&a)) != S_OK ||
        !a)
        return TRUE;
    if (Number(&IAccessible::get_accRole, *a, CHILDID_SELF) == ROLE_SYSTEM_GROUPING) {
        search->board = a;
        return FALSE;
    }
    a->Release();
    return TRUE;
}

// The board of the window titled `title`, or nullptr.
IAccessible* Board(const wchar_t* title) {
    HWND main = FindWindowW(nullptr, title);
    if (!main) return nullptr;
    BoardSearch search;
    EnumChildWindows(main, FindBoard, reinterpret_cast<LPARAM>(&search));
    return search.board;
}

// One line of the description: name, role, description, location, states and default action.
std::wstring Line(IAccessible& a, LONG id) {
    LONG x = 0, y = 0, w = 0, h = 0;
    a.accLocation(&x, &y, &w, &h, ChildId(id));
    wchar_t numbers[96];
    std::swprintf(numbers, 96, L"\t%ld\t%ld %ld %ld %ld\t%lx\t", Number(&IAccessible::get_accRole, a, id), x, y, w, h,
                  Number(&IAccessible::get_accState, a, id));
    return Text(&IAccessible::get_accName, a, id) + L"\t" + Text(&IAccessible::get_accDescription, a, id) + numbers +
           Text(&IAccessible::get_accDefaultAction, a, id);
}

void Write(FILE* out, const std::wstring& line) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    std::fprintf(out, "%s\n", utf8.c_str());
    std::fflush(out);
}

int DescribeBoard(const wchar_t* title, const wchar_t* file) {
    IAccessible* board = Board(title);
    if (!board) return Fail("no board in the window", E_FAIL);
    LONG count = 0;
    if (HRESULT hr = board->get_accChildCount(&count); hr != S_OK) return Fail("get_accChildCount", hr);
    FILE* out = _wfopen(file, L"w");
    if (!out) return Fail("cannot write the file", E_FAIL);
    Write(out, Line(*board, CHILDID_SELF));
    for (LONG id = 1; id <= count; ++id) Write(out, Line(*board, id));
    VARIANT focus;
    VariantInit(&focus);
    const HRESULT hr = board->get_accFocus(&focus);
    Write(out, std::wstring(L"focus\t") +
                   (hr == S_OK && focus.vt == VT_I4 ? Text(&IAccessible::get_accName, *board, focus.lVal) : L"-"));
    VariantClear(&focus);
    std::fclose(out);
    board->Release();
    return 0;
}

int Pin(const wchar_t* title, const wchar_t* name) {
    IAccessible* board = Board(title);
    if (!board) return Fail("no board in the window", E_FAIL);
    LONG count = 0;
    board->get_accChildCount(&count);
    HRESULT hr = DISP_E_MEMBERNOTFOUND;
    for (LONG id = 1; id <= count; ++id)
        if (Text(&IAccessible::get_accName, *board, id) == name) {
            hr = board->accDoDefaultAction(ChildId(id));
            break;
        }
    board->Release();
    return hr == S_OK ? 0 : Fail("accDoDefaultAction", hr);
}

FILE* watched = nullptr;

void CALLBACK FocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    IAccessible* a = nullptr;
    VARIANT id;
    VariantInit(&id);
    if (AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &a, &id) != S_OK ||
        !a) {
        Write(watched, L"?");
        return;
    }
    Write(watched, Text(&IAccessible::get_accName, *a, id.vt == VT_I4 ? id.lVal : CHILDID_SELF));
    a->Release();
}

int Watch(const wchar_t* file) {
    watched = _wfopen(file, L"w");
    if (!watched) return Fail("cannot write the file", E_FAIL);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, FocusEvent, 0, 0,
                                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (!hook) return Fail("SetWinEventHook", HRESULT_FROM_WIN32(GetLastError()));
    Write(watched, L"ready");
    // Out-of-context events arrive as messages of this thread; it runs until it is ended.
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // In the screen's pixels whatever its scale, as the program reports them.
    SetProcessDPIAware();
    if (HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); FAILED(hr)) return Fail("CoInitializeEx", hr);
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"board" && argc == 4) return DescribeBoard(argv[2], argv[3]);
    if (command == L"pin" && argc == 4) return Pin(argv[2], argv[3]);
    if (command == L"watch" && argc == 3) return Watch(argv[2]);
    std::fputs("usage: accessibleclient board TITLE OUT | pin TITLE NAME | watch OUT\n", stderr);
    return 2;
}
