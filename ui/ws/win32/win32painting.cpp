#include "ui/ws/win32/win32painting.h"

#include "ui/ws/win32/win32screens.h"
#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

BITMAPINFO BitmapInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void PaintWindow(::HWND window, TWinControl& control) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // Ended whatever happens while painting, or the system would ask for the same paint again and again.
    struct Painting {
        ::HWND window;
        PAINTSTRUCT& ps;
        ~Painting() { EndPaint(window, &ps); }
    } painting{window, ps};
    const double scale = WindowScale(window);
    const TRect rect = CoverUnits({ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom}, scale);
    if (!rect.Empty()) {
        const TRect device = ScaleRect(rect, scale);
        TBitmap part(device.Width(), device.Height());
        Events()->PaintControl(control, part.View(), {-device.left, -device.top}, rect, scale);
        const BITMAPINFO info = BitmapInfo(part.Width(), part.Height());
        SetDIBitsToDevice(dc, device.left, device.top, static_cast<DWORD>(part.Width()),
                          static_cast<DWORD>(part.Height()), 0, 0, 0, static_cast<UINT>(part.Height()),
                          part.ScanLine(0), &info, DIB_RGB_COLORS);
    }
}

}  // namespace ui::win32
