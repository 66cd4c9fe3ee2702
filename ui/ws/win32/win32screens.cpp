/*
 * Converts between the screen's device pixels and the model's 96-per-inch units, monitor by
 * monitor. DesktopMonitors lists each monitor's bounds, work area and scale. A conversion picks
 * one monitor, either the one holding a point or the one showing most of a rectangle, and
 * otherwise the nearest. It then scales distances from that monitor's top-left corner, which is
 * the same in both systems. The per-window and per-monitor DPI calls are bound at run time, and
 * each query falls back to the single system DPI when a call is missing.
 */
#include "ui/ws/win32/win32screens.h"

#include <algorithm>
#include <cmath>

#include "ui/core/dynlib.h"

namespace ui::win32 {

namespace {

// The model counts pixels at 96 per inch, so a 144-dpi monitor has scale 1.5.
constexpr double kModelDpi = 96.0;

const DpiFunctions& Dpi() { return SystemDpiFunctions(); }

double SystemScale() {
    // Measured once, on the first call, and kept for the rest of the run; a zero answer counts as
    // scale 1.
    static const double scale = [] {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        return dpi > 0 ? dpi / kModelDpi : 1.0;
    }();
    return scale;
}

double MonitorScale(HMONITOR monitor) {
    UINT x = 0, y = 0;
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: the scale the user chose for the monitor
    // Falls back to the system scale when shcore lacks the entry point, the call fails or it
    // reports zero.
    if (Dpi().dpiForMonitor && Dpi().dpiForMonitor(monitor, kEffectiveDpi, &x, &y) == S_OK && x > 0)
        return x / kModelDpi;
    return SystemScale();
}

TRect RectOf(const RECT& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

// Callback for EnumDisplayMonitors: skips a monitor whose information cannot be read and always
// asks for the next one.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, RECT*, ::LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<ScaledMonitor>*>(list)->push_back(
            {RectOf(info.rcMonitor), RectOf(info.rcWork), MonitorScale(monitor)});
    return TRUE;
}

// Rounds to the nearest: 7 at scale 1.5 is 10.5, rounded to 11; 11 back at 1.5 is 7.33, rounded to
// 7.
int Scaled(int v, double scale) { return static_cast<int>(std::lround(v * scale)); }
int Unscaled(int v, double scale) { return static_cast<int>(std::lround(v / scale)); }

// Along one axis from a monitor's corner, in the model's units and back.
int AxisToModel(int v, int corner, double scale) { return corner + Unscaled(v - corner, scale); }
// On a monitor starting at x 1920 with scale 1.5, device x 2070 lies 150 from the corner, which is
// 100 in the model, so the model x is 2020.
int AxisToScreen(int v, int corner, double scale) { return corner + Scaled(v - corner, scale); }

// A monitor's bounds as seen in the model: its corner kept, its extent divided by its scale.
TRect ModelBounds(const ScaledMonitor& m) {
    const TRect& b = m.bounds;
    return {b.left, b.top, AxisToModel(b.right, b.left, m.scale), AxisToModel(b.bottom, b.top, m.scale)};
}

// How far a point lies outside a rectangle (0 inside), squared.
long long DistanceSquared(const TRect& r, TPoint p) {
    // A point on the right or bottom line is 1 outside, because rectangles leave out those edges.
    const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
    const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

long long Overlap(const TRect& a, const TRect& b) {
    const TRect both = a.Intersect(b);
    return both.Empty() ? 0 : static_cast<long long>(both.Width()) * both.Height();
}

// The monitor holding the point, or the nearest; `area` gives a monitor's rectangle in the point's terms.
template <typename Area>
const ScaledMonitor* MonitorAt(TPoint p, const std::vector<ScaledMonitor>& monitors, Area area) {
    const ScaledMonitor* best = nullptr;
    long long bestDistance = 0;
    for (const ScaledMonitor& m : monitors) {
        const long long d = DistanceSquared(area(m), p);
        // Strictly less keeps the first of several equally near monitors; an empty list gives
        // nullptr.
        if (!best || d < bestDistance) best = &m, bestDistance = d;
    }
    return best;
}

// The monitor showing most of the rectangle, or the one nearest its centre.
template <typename Area>
const ScaledMonitor* MonitorFor(const TRect& r, const std::vector<ScaledMonitor>& monitors, Area area) {
    const ScaledMonitor* best = nullptr;
    long long most = 0;
    for (const ScaledMonitor& m : monitors)
        if (const long long shown = Overlap(area(m), r); shown > most) best = &m, most = shown;
    return best ? best : MonitorAt({r.left + r.Width() / 2, r.top + r.Height() / 2}, monitors, area);
}

// The area function for device coordinates; ModelBounds plays the same role for model ones.
const TRect& DeviceBounds(const ScaledMonitor& m) { return m.bounds; }

}  // namespace

DpiFunctions& SystemDpiFunctions() {
    static DpiFunctions functions = [] {
        DpiFunctions f;
        // user32 is looked up without being loaded, since the program's windows already need it;
        // shcore is loaded from the system folder. Entry points an older system lacks stay null.
        ui::HMODULE user32 = GetModuleHandleW(L"user32.dll");
        BindExport(f.dpiForWindow, user32, "GetDpiForWindow");
        BindExport(f.adjustForDpi, user32, "AdjustWindowRectExForDpi");
        BindExport(f.dpiForMonitor, ui::LoadSystemLibrary("shcore.dll"), "GetDpiForMonitor");
        return f;
    }();
    return functions;
}

std::vector<ScaledMonitor> DesktopMonitors() {
    std::vector<ScaledMonitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<::LPARAM>(&monitors));
    return monitors;
}

TPoint ScreenToModel(TPoint device, const std::vector<ScaledMonitor>& monitors) {
    // Device points choose a monitor by its device bounds; with no monitors the point comes back
    // unchanged.
    const ScaledMonitor* m = MonitorAt(device, monitors, DeviceBounds);
    if (!m) return device;
    return {AxisToModel(device.x, m->bounds.left, m->scale), AxisToModel(device.y, m->bounds.top, m->scale)};
}

TPoint ModelToScreen(TPoint model, const std::vector<ScaledMonitor>& monitors) {
    // Model points use each monitor's model bounds, which share the corner but shrink on monitors
    // scaled above 1.
    const ScaledMonitor* m = MonitorAt(model, monitors, ModelBounds);
    if (!m) return model;
    return {AxisToScreen(model.x, m->bounds.left, m->scale), AxisToScreen(model.y, m->bounds.top, m->scale)};
}

TRect ScreenToModel(const TRect& device, const std::vector<ScaledMonitor>& monitors) {
    // The rectangle's four edges all convert from the one chosen monitor's corner, even when it
    // spans two monitors.
    const ScaledMonitor* m = MonitorFor(device, monitors, DeviceBounds);
    if (!m) return device;
    const TRect& b = m->bounds;
    return {AxisToModel(device.left, b.left, m->scale), AxisToModel(device.top, b.top, m->scale),
            AxisToModel(device.right, b.left, m->scale), AxisToModel(device.bottom, b.top, m->scale)};
}

const ScaledMonitor* MonitorShowing(const TRect& model, const std::vector<ScaledMonitor>& monitors) {
    return MonitorFor(model, monitors, ModelBounds);
}

TRect ModelToScreen(const TRect& model, const std::vector<ScaledMonitor>& monitors) {
    const ScaledMonitor* m = MonitorShowing(model, monitors);
    if (!m) return model;
    const TRect& b = m->bounds;
    return {AxisToScreen(model.left, b.left, m->scale), AxisToScreen(model.top, b.top, m->scale),
            AxisToScreen(model.right, b.left, m->scale), AxisToScreen(model.bottom, b.top, m->scale)};
}

// The work area is measured from the monitor's corner, not its own, so it keeps its place inside
// the model bounds.
ScaledMonitor MonitorInModel(const ScaledMonitor& device) {
    const TRect& b = device.bounds;
    const TRect& w = device.workArea;
    const double s = device.scale;
    return {ModelBounds(device),
            {AxisToModel(w.left, b.left, s), AxisToModel(w.top, b.top, s), AxisToModel(w.right, b.left, s),
             AxisToModel(w.bottom, b.top, s)},
            s};
}

double WindowScale(::HWND window) {
    // A window's own DPI comes first; without GetDpiForWindow, or when it answers zero, the
    // nearest monitor decides.
    if (const UINT dpi = Dpi().dpiForWindow ? Dpi().dpiForWindow(window) : 0; dpi > 0) return dpi / kModelDpi;
    // Windows 8.1 and the first Windows 10 know each monitor's scale but not a window's: the window stands
    // at its monitor's, as its positions do.
    return MonitorScale(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

TRect ToModel(const TRect& device, double scale) {
    // Exact at scale 1, with no rounding.
    if (scale == 1.0) return device;
    return {Unscaled(device.left, scale), Unscaled(device.top, scale), Unscaled(device.right, scale),
            Unscaled(device.bottom, scale)};
}

void AdjustWindowRectForScale(RECT& rect, DWORD style, bool menu, DWORD exStyle, double scale) {
    // The DPI-aware call computes the frame for the given scale, passed as dots per inch: scale
    // 1.25 becomes 120.
    if (Dpi().adjustForDpi) {
        Dpi().adjustForDpi(&rect, style, menu, exStyle, static_cast<UINT>(std::lround(scale * kModelDpi)));
        return;
    }
    // The system's frame, at its one scale.
    const RECT inside = rect;
    AdjustWindowRectEx(&rect, style, menu, exStyle);
    // At the system scale, the system's answer is already right.
    if (scale == SystemScale()) return;
    // Each frame thickness measured at the system scale is rescaled: an 8-pixel border at system
    // scale 1 becomes 12 at scale 1.5.
    auto side = [scale](LONG v) { return static_cast<LONG>(std::lround(v * scale / SystemScale())); };
    rect = {inside.left - side(inside.left - rect.left), inside.top - side(inside.top - rect.top),
            inside.right + side(rect.right - inside.right), inside.bottom + side(rect.bottom - inside.bottom)};
}

}  // namespace ui::win32
