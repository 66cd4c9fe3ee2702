// The model lays out in units of 96 per inch; the program's windows stand in the device's pixels (the
// manifest makes it aware of each monitor's scale, so the system stretches nothing). Everything that
// crosses between the two goes through here.
#pragma once

#include <vector>

#include "ui/core/graphics.h"
#include "ui/ws/win32/windowsapi.h"

namespace ui::win32 {

// A monitor in device pixels, and its scale: device pixels to one of the model's units.
struct ScaledMonitor {
    TRect bounds, workArea;
    double scale = 1.0;
};

// What a monitor's and a window's scale are asked by where the system has them (Windows 8.1 and 10):
// looked up once, so that the program still starts where it has not, and takes the system's one scale
// there. A test may take some away to stand for an older system.
struct DpiFunctions {
    UINT(WINAPI* dpiForWindow)(::HWND) = nullptr;
    HRESULT(WINAPI* dpiForMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr;
    BOOL(WINAPI* adjustForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};
DpiFunctions& SystemDpiFunctions();

// The monitors of the desktop as they are now.
std::vector<ScaledMonitor> DesktopMonitors();

// Screen coordinates. Each monitor keeps its top-left corner and has its extent divided by its scale, as
// the desktop's layout is meant at 100 %; a point on no monitor goes by the nearest.
TPoint ScreenToModel(TPoint device, const std::vector<ScaledMonitor>& monitors);
TPoint ModelToScreen(TPoint model, const std::vector<ScaledMonitor>& monitors);
// A rectangle goes by the monitor showing most of it, so that its size is its size times that one scale.
TRect ScreenToModel(const TRect& device, const std::vector<ScaledMonitor>& monitors);
TRect ModelToScreen(const TRect& model, const std::vector<ScaledMonitor>& monitors);
// The monitor showing most of a rectangle of the model's, or the nearest; nullptr when there is none.
const ScaledMonitor* MonitorShowing(const TRect& model, const std::vector<ScaledMonitor>& monitors);
// A monitor as the model sees it.
ScaledMonitor MonitorInModel(const ScaledMonitor& device);

// The scale of the monitor a window stands on (the system's scale where the system knows no other).
double WindowScale(::HWND window);
// A rectangle of device pixels inside a window in the model's units, edges rounded (ScaleRect's inverse).
TRect ToModel(const TRect& device, double scale);

// AdjustWindowRectEx for a window at `scale`.
void AdjustWindowRectForScale(RECT& rect, DWORD style, bool menu, DWORD exStyle, double scale);

}  // namespace ui::win32
