/*
 * Tests for the BMP loader, picture loading and canvas copies. Each test builds a 24-bit BMP in
 * memory with MakeBmp24 and loads it, then checks pixels through Pixel or checks that
 * EInvalidGraphic is thrown. The canvas tests fill bitmaps through ScanLine and check how BitBlt
 * and CopyRect clip and stretch.
 */
#include <gtest/gtest.h>

#include "bmp_builder.h"
#include "ui/core/graphics.h"
#include "ui/core/jpeg.h"

using namespace ui;

TEST(Bitmap, ReadsBottomUpAndTopDownRowsAsTopDownPixels) {
    for (bool bottomUp : {true, false}) {
        // Each pixel is 0x102030 times x+1, plus 1 on row 1, so x=2, y=0 gives 0x306090 and x=2,
        // y=1 gives 0x306091. Both row orders must map to the same top-down rows.
        auto data = MakeBmp24(
            3, 2, [](int x, int y) { return 0x102030u * static_cast<uint32_t>(x + 1) + (y ? 0x000001u : 0u); },
            bottomUp);
        TBitmap b;
        b.LoadFromBmp(data);
        ASSERT_EQ(b.Width(), 3);
        ASSERT_EQ(b.Height(), 2);
        EXPECT_EQ(b.Pixel(0, 0), 0x102030u);
        EXPECT_EQ(b.Pixel(2, 0), 0x306090u);
        EXPECT_EQ(b.Pixel(2, 1), 0x306091u);
    }
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixelAndIsNotDrawn) {
    // Only pixel (1,0) is green; the rest, including the bottom-left (0,1), are magenta.
    auto data = MakeBmp24(2, 2, [](int x, int y) { return (x == 1 && y == 0) ? 0x00FF00u : 0xFF00FFu; });
    TBitmap pic;
    pic.LoadFromBmp(data);
    EXPECT_EQ(pic.TransparentColor(), RGB(255, 0, 255));
    pic.SetTransparent(true);
    TBitmap target(2, 2);
    target.Canvas().BrushColor = RGB(1, 2, 3);
    target.Canvas().FillRect({0, 0, 2, 2});
    // The three magenta pixels are skipped, so the target keeps its fill there and only (1,0)
    // changes.
    target.Canvas().Draw(0, 0, pic);
    EXPECT_EQ(target.Pixel(1, 0), 0x00FF00u);
    EXPECT_EQ(target.Pixel(0, 0), PixelOf(RGB(1, 2, 3)));
    EXPECT_EQ(target.Pixel(1, 1), PixelOf(RGB(1, 2, 3)));
}

TEST(Bitmap, RefusesBrokenFilesWithAClearError) {
    const auto good = MakeBmp24(4, 4, [](int, int) { return 0u; });
    // Each case copies the valid file and overwrites one byte, so it breaks exactly one header
    // field.
    auto with = [&](size_t at, uint8_t value) {
        auto d = good;
        d[at] = value;
        return d;
    };
    // Offsets follow the standard BMP layout: 13 and 17 are the high bytes of the pixel offset and
    // the info-header size, 21 is the high byte of width, 28 is bits per pixel and 30 is
    // compression. The 60-byte case keeps the 54-byte header but only 6 of the 48 pixel bytes.
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'B', 'M'},
        std::vector<uint8_t>(good.begin(), good.begin() + 60),  // pixel rows cut off
        with(28, 16),                                           // 16 bits per pixel
        with(30, 1),                                            // compressed
        with(21, 0x80),                                         // negative width
        with(17, 0x7F),                                         // header larger than the file
        with(13, 0x7F),                                         // pixels beyond the end
    };
    for (const auto& bytes : cases) {
        TBitmap b;
        EXPECT_THROW(b.LoadFromBmp(bytes), EInvalidGraphic) << "case of " << bytes.size() << " bytes";
    }
}

TEST(Picture, RefusesUnknownAndBrokenDataAndKeepsWhatItHad) {
    TPicture p;
    p.LoadFromBytes(MakeBmp24(2, 2, [](int, int) { return 0u; }));
    const std::vector<std::vector<uint8_t>> cases = {{'G', 'I', 'F', '8'},
                                                     {0xFF, 0xD8, 0xFF},
                                                     {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'},
                                                     {'B', 'M', 1, 2}};
    for (const auto& bytes : cases) EXPECT_THROW(p.LoadFromBytes(bytes), EInvalidGraphic);
    // The width is still 2 from the first load, so each failed load left the picture unchanged.
    EXPECT_EQ(p.Width(), 2);
}

TEST(Canvas, BlockCopyIsClippedToBothBitmaps) {
    TBitmap src(4, 4), dst(3, 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.ScanLine(y)[x] = static_cast<uint32_t>(10 * y + x);
    // A destination x of -1 drops the first source column: dst (0,1) gets src (1,0) = 1 and dst
    // (2,2) gets src (3,1) = 13.
    BitBlt(dst.Canvas(), -1, 1, 4, 4, src.Canvas(), 0, 0, SRCCOPY);
    EXPECT_EQ(dst.Pixel(0, 1), 1u);  // source column 1 lands on column 0
    EXPECT_EQ(dst.Pixel(2, 2), 13u);
    EXPECT_EQ(dst.Pixel(0, 0), 0u);  // above the copy: untouched
    // From source (3,3) only one pixel exists, so only dst (0,0) is written.
    BitBlt(dst.Canvas(), 0, 0, 3, 3, src.Canvas(), 3, 3, SRCCOPY);
    EXPECT_EQ(dst.Pixel(0, 0), 33u);  // only the one source pixel that exists
    EXPECT_EQ(dst.Pixel(1, 1), 2u);   // untouched since the first copy
}

TEST(Canvas, CopyRectStretchesByNearestPixel) {
    TBitmap src(2, 1), dst(4, 2);
    src.ScanLine(0)[0] = 7;
    src.ScanLine(0)[1] = 9;
    // Doubling maps destination columns 0 and 1 to source column 0, and columns 2 and 3 to source
    // column 1, on both rows.
    dst.Canvas().CopyRect({0, 0, 4, 2}, src.Canvas(), {0, 0, 2, 1});
    EXPECT_EQ(dst.Pixel(1, 1), 7u);
    EXPECT_EQ(dst.Pixel(2, 0), 9u);
}
