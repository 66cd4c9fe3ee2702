// The fair baseline for start-up on Windows: a plain Win32 window with what the program's main window shows
// at its first frame (a menu bar of three menus, the title strip's line in Tahoma and the photograph
// centred), maximised, the photograph compiled in and decoded by the same libjpeg-turbo. The window
// class's brush fills the background; WM_PAINT puts the photograph on screen as it is.
// It is also the baseline for hovering (bench/hover): while the pointer is over the photograph's left end,
// where the first circle stands, a popup as the program's shows and is activated -- an owned tool window
// "DC Power Connector" with a picture, the connector's text in a read-only edit control and three buttons,
// made at the first hover and shown again after -- and it hides when the pointer leaves.
// With --instructions it also opens, at a timer's first tick 100 ms after its window shows, an instructions
// window as the program's: a tool window on top with a label, read-only rich text from the system's rich
// edit library and a button. Built with the program's manifest (bare_win32_window_themed.exe), its controls
// are the themed common controls 6, as the program's are.
//   bare_win32_window.exe [--instructions]
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <vector>

#include <jpeglib.h>

#include "ui/core/resources.h"

// Without the RPC headers, whose "boolean" is not the JPEG library's.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <windowsx.h>
#include <richedit.h>
#undef FindResource

void RegisterBaselinePhotograph();

namespace {

struct Photograph {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 32 bits a pixel, blue first, rows from the top
};

Photograph Decode(const uint8_t* data, size_t size) {
    Photograph photo;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    photo.width = static_cast<int>(info.output_width);
    photo.height = static_cast<int>(info.output_height);
    photo.pixels.resize(static_cast<size_t>(photo.width) * static_cast<size_t>(photo.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&photo.pixels[info.output_scanline * info.output_width]);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return photo;
}

Photograph photograph;
HFONT titleFont;
HWND popup;

// Where Paint puts the photograph.
RECT PhotographRect(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const LONG left = (client.right - photograph.width) / 2, top = (client.bottom - photograph.height) / 2;
    return {left, top, left + photograph.width, top + photograph.height};
}

// The popup's contents, laid out as the program's radio panel lays out the connector's.
LRESULT CALLBACK PopupProc(HWND window, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
        case WM_CREATE: {
            const auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
            auto* instance = create->hInstance;
            auto child = [&](const wchar_t* kind, const wchar_t* text, DWORD style, int x, int y, int width,
                             int height) {
                HWND made = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, window,
                                            nullptr, instance, nullptr);
                SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
                return made;
            };
            if (create->lpCreateParams) {  // the instructions, which paint no picture
                SetWindowLongPtrW(window, GWLP_USERDATA, 1);
                child(L"STATIC", L"How to use this program", SS_CENTER, 0, 0, 305, 20);
                HWND text = child(L"RICHEDIT50W", L"", ES_MULTILINE | ES_READONLY | WS_VSCROLL, 0, 24, 305, 73);
                SETTEXTEX rtf{ST_DEFAULT, CP_ACP};
                SendMessageW(text, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&rtf),
                             reinterpret_cast<LPARAM>(
                                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs16 Move the mouse over the "
                                 "coloured circles on the picture of the board to see what each part is and how to "
                                 "set it.\\par Click a circle to keep its window open; the Options menu lists "
                                 "every circle.\\par Press Start to begin.\\par}"));
                child(L"BUTTON", L"Start", BS_DEFPUSHBUTTON | WS_TABSTOP, 66, 105, 173, 25);
                return 0;
            }
            child(L"EDIT",
                  L"This power connector matches the included external regulated 5VDC power supply.\r\n\r\nIt is "
                  L"a female, 2-pin right-angle latching header. It is part of the Molex Mini-Fit Jr. series "
                  L"(Part# 39-30-1020). It mates with the Molex Mini-Fit Jr. 5557 series.",
                  ES_MULTILINE | ES_READONLY | WS_BORDER, 8, 72, 225, 73);
            child(L"BUTTON", L"< Previous", BS_PUSHBUTTON | WS_TABSTOP, 8, 153, 70, 23);
            child(L"BUTTON", L"Next >", BS_PUSHBUTTON | WS_TABSTOP, 86, 153, 70, 23);
            child(L"BUTTON", L"Done", BS_DEFPUSHBUTTON | WS_TABSTOP, 164, 153, 70, 23);
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            const RECT picture{92, 8, 148, 64};
            if (!GetWindowLongPtrW(window, GWLP_USERDATA))
                FillRect(dc, &picture, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
            EndPaint(window, &ps);
            return 0;
        }
        default: return DefWindowProcW(window, msg, w, l);
    }
}

// The instructions window: the library and controls that the program's loads, with text of about its length.
void OpenInstructions(HWND owner) {
    wchar_t library[MAX_PATH];
    const UINT length = GetSystemDirectoryW(library, MAX_PATH);
    lstrcpynW(library + length, L"\\msftedit.dll", MAX_PATH - static_cast<int>(length));
    LoadLibraryW(library);
    RECT main;
    GetWindowRect(owner, &main);
    const int width = 321, height = 175;
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"BarePopup", L"Instructions for Settings utility",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU, (main.left + main.right - width) / 2,
                                  (main.top + main.bottom - height) / 2, width, height, owner, nullptr,
                                  GetModuleHandleW(nullptr), reinterpret_cast<void*>(1));
    ShowWindow(window, SW_SHOW);
}

// Shows and activates the popup while the pointer is over the photograph's left end, hides it elsewhere.
void PointerMoved(HWND window, POINT p) {
    const RECT photo = PhotographRect(window);
    const RECT hot{photo.left, photo.top, photo.left + photograph.width / 6, photo.bottom};
    const bool over = PtInRect(&hot, p) != 0;
    if (over && !popup) {
        POINT corner{photo.left + photograph.width / 6, photo.top};
        ClientToScreen(window, &corner);
        popup = CreateWindowExW(WS_EX_TOOLWINDOW, L"BarePopup", L"DC Power Connector",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU, corner.x, corner.y, 249, 210, window, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    }
    if (!popup || over == (IsWindowVisible(popup) != 0)) return;
    if (over) {
        ShowWindow(popup, SW_SHOW);
        SetForegroundWindow(popup);
    } else {
        ShowWindow(popup, SW_HIDE);
    }
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    const RECT photo = PhotographRect(window);
    RECT title{0, 0, client.right, 29};
    SelectObject(dc, titleFont);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, L"No TESSARO Card Found", -1, &title, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    BITMAPINFO bits{};
    bits.bmiHeader.biSize = sizeof bits.bmiHeader;
    bits.bmiHeader.biWidth = photograph.width;
    bits.bmiHeader.biHeight = -photograph.height;
    bits.bmiHeader.biPlanes = 1;
    bits.bmiHeader.biBitCount = 32;
    bits.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, photo.left, photo.top,
                      static_cast<DWORD>(photograph.width), static_cast<DWORD>(photograph.height), 0, 0, 0,
                      static_cast<UINT>(photograph.height), photograph.pixels.data(), &bits, DIB_RGB_COLORS);
    EndPaint(window, &ps);
}

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
        case WM_PAINT: Paint(window); return 0;
        case WM_MOUSEMOVE: PointerMoved(window, {GET_X_LPARAM(l), GET_Y_LPARAM(l)}); return 0;
        case WM_TIMER:
            KillTimer(window, w);
            OpenInstructions(window);
            return 0;
        case WM_COMMAND:
            if (LOWORD(w) == 1) DestroyWindow(window);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, msg, w, l);
    }
}

HMENU MenuBar() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 1, L"&Exit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    HMENU options = CreatePopupMenu();
    for (const wchar_t* entry : {L"DC Power Connector", L"USB Connector", L"Serial Connector", L"LEDs"})
        AppendMenuW(options, MF_STRING, 2, entry);
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(options), L"&Options");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, 3, L"H&ow to use this program");
    AppendMenuW(help, MF_STRING, 4, L"&Technical Support");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
    return bar;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    RegisterBaselinePhotograph();
    const auto jpeg = ui::FindResource("board.jpg");
    if (!jpeg) return 1;
    photograph = Decode(jpeg->data(), jpeg->size());
    titleFont = CreateFontW(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);
    windowClass.style = 0;
    windowClass.lpfnWndProc = PopupProc;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BarePopup";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, L"BareWindow", L"Bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 873,
                                  730, nullptr, MenuBar(), instance, nullptr);
    ShowWindow(window, SW_SHOWMAXIMIZED);
    if (std::strstr(GetCommandLineA(), "--instructions")) SetTimer(window, 1, 100, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
