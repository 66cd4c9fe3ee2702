// Canvas text through GDI: in the program's font, measured as drawn, and never outside its place.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/ws/win32/win32text.h"

using namespace ui;
using namespace ui::win32;

namespace {

constexpr uint32_t kBackground = 0x00FFFFFF;

// The model's default font, in black.
const TFont& Tahoma() {
    static TFont font;
    font.Color = clBlack;
    return font;
}

// The smallest rectangle holding every pixel that is no longer the background (empty when none).
TRect Inked(const TBitmap& bitmap) {
    TRect box{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) != kBackground)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    return box.Empty() ? TRect{} : box;
}

TEST(GdiText, TheProgramsFontIsTahomaNotAFallback) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, Fonts().Get(Tahoma()));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    DeleteDC(dc);
    EXPECT_STREQ(face, L"Tahoma");
}

TEST(GdiText, TextLandsInsideItsRectangleAndTheClipAndIsMeasuredAsDrawn) {
    GdiTextService text;
    const struct {
        TRect rect, clip;
    } cases[] = {
        {{10, 5, 70, 30}, {0, 0, 80, 40}},   // the rectangle limits it
        {{10, 5, 70, 30}, {0, 0, 20, 40}},   // the canvas clip cuts it
        {{-8, -4, 70, 30}, {0, 0, 80, 40}},  // partly outside the bitmap
    };
    for (const auto& c : cases) {
        TBitmap bitmap(80, 40);
        for (int y = 0; y < 40; ++y) std::fill(bitmap.ScanLine(y), bitmap.ScanLine(y) + 80, kBackground);
        TCanvas canvas(bitmap.View(), {0, 0}, c.clip);
        text.DrawText(canvas, c.rect, "Wg|", Tahoma(), TextService::Left);
        const TRect inked = Inked(bitmap);
        const TRect allowed = c.rect.Intersect(c.clip);
        ASSERT_FALSE(inked.Empty()) << c.clip.right;
        EXPECT_EQ(inked.Intersect(allowed), inked) << c.clip.right;
        // Measured as drawn: the ink stays within the width and height the service reports.
        const TRect measured =
            Bounds(c.rect.left, c.rect.top, text.TextWidth(Tahoma(), "Wg|"), text.TextHeight(Tahoma()));
        EXPECT_EQ(inked.Intersect(measured), inked) << c.clip.right;
    }
}

TEST(GdiText, OnAScaledCanvasTextIsDrawnAtTheDevicesResolutionInItsScaledRectangle) {
    GdiTextService text;
    auto inkAt = [&text](double scale) {
        const TRect device = ScaleRect({0, 0, 80, 40}, scale);
        TBitmap bitmap(device.Width(), device.Height());
        for (int y = 0; y < bitmap.Height(); ++y)
            std::fill(bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width(), kBackground);
        TCanvas canvas(bitmap.View(), {0, 0}, device, scale);
        text.DrawText(canvas, {10, 5, 70, 30}, "Wg|", Tahoma(), TextService::Left);
        return Inked(bitmap);
    };
    const TRect once = inkAt(1.0), twice = inkAt(2.0);
    ASSERT_FALSE(once.Empty());
    // In a font of twice the size, not the 1x text enlarged, and where the scaled rectangle puts it.
    EXPECT_NEAR(twice.Width(), 2 * once.Width(), 3);
    EXPECT_NEAR(twice.Height(), 2 * once.Height(), 3);
    EXPECT_EQ(twice.Intersect(ScaleRect({10, 5, 70, 30}, 2.0)), twice);
}

TEST(GdiText, TabsAreExpandedInWidthsAndTheTextHeightFollowsTheFont) {
    GdiTextService text;
    EXPECT_GT(text.TextWidth(Tahoma(), "a\tb"), text.TextWidth(Tahoma(), "a b"));
    EXPECT_EQ(text.TextWidth(Tahoma(), ""), 0);
    TFont large;
    large.Assign(Tahoma());
    large.Height = -22;
    EXPECT_GT(text.TextHeight(large), text.TextHeight(Tahoma()) * 3 / 2);
}

}  // namespace
