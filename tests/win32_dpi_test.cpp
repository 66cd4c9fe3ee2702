// Screen coordinates between the model's units and the device's pixels on monitors of different scales.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/ws/win32/win32screens.h"

using namespace ui;
using namespace ui::win32;

namespace {

// A 200 % monitor with a panel along its bottom, and to its right a 100 % one.
const std::vector<ScaledMonitor> kDesktop = {
    {{0, 0, 2560, 1600}, {0, 0, 2560, 1520}, 2.0},
    {{2560, 0, 4480, 1080}, {2560, 0, 4480, 1080}, 1.0},
};

TEST(ScreenScale, PointsKeepEachMonitorsCornerAndShrinkByItsScale) {
    const struct {
        TPoint device, model;
    } cases[] = {
        {{100, 60}, {50, 30}},     // on the 200 % monitor
        {{2600, 10}, {2600, 10}},  // on the 100 % one, from its corner on
        {{-10, -20}, {-5, -10}},   // beyond every monitor: the nearest one's scale
        {{2559, 1599}, {1280, 800}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenToModel(c.device, kDesktop), c.model) << c.device.x << "," << c.device.y;
        // Back again to a pixel of the same unit.
        const TPoint back = ModelToScreen(c.model, kDesktop);
        EXPECT_LE(std::abs(back.x - c.device.x), 1) << c.device.x;
        EXPECT_LE(std::abs(back.y - c.device.y), 1) << c.device.y;
    }
}

TEST(ScreenScale, ARectangleTakesTheScaleOfTheMonitorShowingMostOfIt) {
    const struct {
        TRect model, device;
    } cases[] = {
        {{100, 100, 349, 306}, {200, 200, 698, 612}},      // a popup on the 200 % monitor
        {{3000, 100, 3249, 306}, {3000, 100, 3249, 306}},  // the same popup on the 100 % one
        {{1200, 0, 1300, 50}, {2400, 0, 2600, 100}},       // mostly on the 200 % monitor's model area
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModelToScreen(c.model, kDesktop), c.device) << c.model.left;
        EXPECT_EQ(ScreenToModel(c.device, kDesktop), c.model) << c.model.left;
    }
}

TEST(ScreenScale, AMonitorInTheModelIsItsBoundsAndWorkAreaDividedByItsScale) {
    const ScaledMonitor scaled = MonitorInModel(kDesktop[0]);
    EXPECT_EQ(scaled.bounds, (TRect{0, 0, 1280, 800}));
    EXPECT_EQ(scaled.workArea, (TRect{0, 0, 1280, 760}));
    EXPECT_EQ(MonitorInModel(kDesktop[1]).bounds, kDesktop[1].bounds);
    EXPECT_EQ(MonitorShowing({3000, 100, 3100, 200}, kDesktop), &kDesktop[1]);
    EXPECT_EQ(MonitorShowing({10, 10, 20, 20}, {}), nullptr);
}

TEST(ScreenScale, RectanglesInsideAWindowGoToPixelsAndBackUnchanged) {
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0})
        for (const TRect& r : {TRect{0, 0, 241, 182}, TRect{7, 13, 96, 61}, TRect{-3, 5, 2, 9}})
            EXPECT_EQ(ToModel(ScaleRect(r, scale), scale), r) << scale << " " << r.left;
}

HRESULT WINAPI At150Percent(HMONITOR, int, UINT* x, UINT* y) {
    *x = *y = 144;
    return S_OK;
}

// Where the system cannot tell a window's scale (Windows 8.1, the first Windows 10), its monitor's is taken.
TEST(ScreenScale, WithoutAWindowsOwnScaleTheWindowTakesItsMonitors) {
    ::HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 10, 10, 100, 100, nullptr, nullptr, nullptr, nullptr);
    DpiFunctions& system = SystemDpiFunctions();
    const DpiFunctions kept = system;
    system.dpiForWindow = nullptr;
    system.dpiForMonitor = &At150Percent;
    const double scale = WindowScale(window);
    system = kept;
    DestroyWindow(window);
    EXPECT_EQ(scale, 1.5);
}

}  // namespace
