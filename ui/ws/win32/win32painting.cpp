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

namespace {

RECT ToRECT(const TRect& r) { return {r.left, r.top, r.right, r.bottom}; }
TRect ToTRect(const RECT& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

// Puts rows of 32-bit pixels on screen as they are: `area` of the device, from `pixels` whose rows are
// `stride` pixels apart and whose first pixel shows at `at`.
void ShowPixels(HDC dc, const TRect& area, const uint32_t* pixels, int stride, TPoint at) {
    if (area.Empty()) return;
    // A top-down bitmap of the area's rows alone: read from its first row, as every system reads it alike.
    const BITMAPINFO info = BitmapInfo(stride, area.Height());
    const uint32_t* firstRow = pixels + static_cast<ptrdiff_t>(area.top - at.y) * stride;
    SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(area.Width()), static_cast<DWORD>(area.Height()),
                      area.left - at.x, 0, 0, static_cast<UINT>(area.Height()), firstRow, &info, DIB_RGB_COLORS);
    ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
}

// Fills what is left of `area` after what was shown, unless nothing is.
void Fill(HDC dc, const TRect& area, const TRect& shown, TColor color) {
    if (area.Empty() || area.Intersect(shown) == area) return;
    const RECT rect = ToRECT(area);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
}

}  // namespace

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
    const TRect exposed = ToTRect(ps.rcPaint);
    const TRect rect = CoverUnits(exposed, scale);
    if (rect.Empty()) return;
    // Where the model has pixels; beyond them (a pixel at an edge at some scales) the window shows black.
    const TRect client = ScaleRect(control.ClientRect(), scale);
    if (control.KeepsBacking()) {
        // Straight from the control's own bitmap, which its last paints left there.
        const TBitmap* backing = Events()->PaintedBacking(control, scale);
        const TRect shown = backing ? exposed.Intersect(client) : TRect{};
        if (backing) ShowPixels(dc, shown, backing->ScanLine(0), backing->Width(), {0, 0});
        Fill(dc, exposed, shown, clBlack);
        return;
    }
    // The model paints what it draws over the control's colour into a bitmap of that part's size; the rest
    // is the colour alone, which the system fills.
    const TRect part = control.PaintedOverColor(rect);
    const TRect device = ScaleRect(part, scale);
    if (!part.Empty()) {
        TBitmap pixels(device.Width(), device.Height());
        Events()->PaintControl(control, pixels.View(), {-device.left, -device.top}, part, scale);
        ShowPixels(dc, device.Intersect(exposed), pixels.ScanLine(0), pixels.Width(), {device.left, device.top});
    }
    Fill(dc, exposed.Intersect(client), device, ColorToRGB(control.Color()));
    Fill(dc, exposed, client.Union(device), clBlack);
}

}  // namespace ui::win32
