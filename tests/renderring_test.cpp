#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>

#include "setupctrls/renderring.h"

using namespace ui;
using setupctrls::BlendPath;
using setupctrls::RenderRing;
using setupctrls::RingGeometry;

namespace setupctrls {
// A path by its name in the tests' messages.
void PrintTo(BlendPath path, std::ostream* out) { *out << BlendPathName(path); }
}  // namespace setupctrls

namespace {

using Rgb = std::tuple<int, int, int>;

TBitmap Grey(int w, int h, uint8_t level, uint8_t fourth = 0x5A) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.ScanLine(y)[x] = (uint32_t(fourth) << 24) | level * 0x010101u;
    return b;
}

Rgb At(const TBitmap& b, int x, int y) {
    const uint32_t p = b.Pixel(x, y);
    return {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
}

// The rendering rule written out pixel by pixel, as it was first implemented: every result must equal
// this one bit for bit.
uint8_t ReferenceBlend(uint8_t old, float b, uint8_t colour, float a) {
    const double v =
        static_cast<double>(old) * static_cast<double>(b) + static_cast<double>(colour) * static_cast<double>(a);
    return static_cast<uint8_t>(std::nearbyint(v));
}

void ReferenceRenderRing(TBitmap& bitmap, int maxColumn, int maxRow, float strength, TColor color, bool hot) {
    if (maxColumn < 1 || maxRow < 1) return;
    const uint8_t red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    const float sx = 2.0f / static_cast<float>(maxColumn);
    const float sy = 2.0f / static_cast<float>(maxRow);
    for (int j = 0; j <= maxRow; ++j) {
        auto* row = reinterpret_cast<uint8_t*>(bitmap.ScanLine(j));  // blue, green, red, fourth byte
        const float y = static_cast<float>(j) * sy - 1.0f;
        for (int i = 0; i <= maxColumn; ++i) {
            const float x = static_cast<float>(i) * sx - 1.0f;
            const float e = x * x + y * y;
            if (e >= 1.0f) continue;
            uint8_t* px = row + 4 * i;
            float w;
            if (static_cast<long double>(e) < 0.5929L) {
                w = 0.16f;
            } else {
                const float r = std::sqrt(e);
                w = 1.0f - 8.0f * std::fabs(r - 0.875f);
                if (hot) {
                    w = 2.0f * w;
                    if (w > 1.0f) {
                        px[0] = px[1] = px[2] = 255;
                        px[3] = 0;
                        w = 2.0f - w;
                    }
                }
            }
            const float a = w * strength;
            const float b = 1.0f - a;
            px[0] = ReferenceBlend(px[0], b, blue, a);
            px[1] = ReferenceBlend(px[1], b, green, a);
            px[2] = ReferenceBlend(px[2], b, red, a);
        }
    }
}

// Where two bitmaps of one size first differ, or "" when they are equal.
std::string FirstDifference(const TBitmap& expected, const TBitmap& actual) {
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (expected.Pixel(x, y) != actual.Pixel(x, y)) {
                char text[80];
                std::snprintf(text, sizeof text, "(%d, %d): %08x expected, %08x rendered", x, y, expected.Pixel(x, y),
                              actual.Pixel(x, y));
                return text;
            }
    return "";
}

// The blend's pixels are tested on each path that the processor runs, so that a path that drifts from the
// rule fails on its own.
class RenderRingOnEachPath : public testing::TestWithParam<BlendPath> {
protected:
    void SetUp() override { setupctrls::UseBlendPath(GetParam()); }
    void TearDown() override { setupctrls::UseBlendPath(setupctrls::BlendPaths().back()); }
};

INSTANTIATE_TEST_SUITE_P(Paths, RenderRingOnEachPath, testing::ValuesIn(setupctrls::BlendPaths()),
                         [](const testing::TestParamInfo<BlendPath>& path) {
                             return std::string(setupctrls::BlendPathName(path.param));
                         });

}  // namespace

// The worked cases: 65 x 65 grey bitmaps, yellow, along the middle row.
TEST_P(RenderRingOnEachPath, MiddleRowOfTheWorkedCases) {
    struct Case {
        const char* name;
        uint8_t grey;
        float strength;
        bool hot;
        std::vector<std::pair<int, Rgb>> columns;
    };
    const Rgb untouched100{100, 100, 100};
    // clang-format off
    const std::vector<Case> cases = {
        {"plain 1.0", 100, 1.0f, false,
         {{0, untouched100}, {64, untouched100}, {32, {125, 125, 84}}, {56, {125, 125, 84}}, {57, {139, 139, 75}},
          {58, {178, 178, 50}}, {59, {216, 216, 25}}, {60, {255, 255, 0}}, {61, {216, 216, 25}}, {62, {178, 178, 50}},
          {63, {139, 139, 75}}}},
        {"hot 1.0", 100, 1.0f, true,
         {{32, {125, 125, 84}}, {56, {125, 125, 84}}, {57, {178, 178, 50}}, {58, {255, 255, 0}}, {59, {255, 255, 128}},
          {60, {255, 255, 255}}, {61, {255, 255, 128}}, {62, {255, 255, 0}}, {63, {178, 178, 50}}, {64, untouched100}}},
        {"plain 0.5", 100, 0.5f, false, {{32, {112, 112, 92}}, {60, {178, 178, 50}}}},
        {"tie rounds to even", 98, 1.0f, true, {{57, {176, 176, 49}}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        TBitmap b = Grey(65, 65, c.grey);
        RenderRing(b, 64, 64, c.strength, clYellow, c.hot);
        for (const auto& [column, expected] : c.columns)
            EXPECT_EQ(At(b, column, 32), expected) << c.name << ", column " << column;
        for (auto [x, y] : {std::pair{0, 0}, {64, 0}, {0, 64}, {64, 64}})
            EXPECT_EQ(At(b, x, y), Rgb(c.grey, c.grey, c.grey)) << c.name;
    }
}

TEST_P(RenderRingOnEachPath, FourthByteIsKeptExceptWhereWhiteReplacesThePixel) {
    TBitmap b = Grey(65, 65, 100, 0x5A);
    RenderRing(b, 64, 64, 1.0f, clYellow, true);
    EXPECT_EQ(b.Pixel(32, 32) >> 24, 0x5Au);  // interior
    EXPECT_EQ(b.Pixel(58, 32) >> 24, 0x5Au);  // doubled weight exactly 1: the pixel's own value stays
    EXPECT_EQ(b.Pixel(60, 32) >> 24, 0u);     // white core
}

TEST_P(RenderRingOnEachPath, ColourComponentsGoIntoThePixelComponentsOfTheSameName) {
    TBitmap b = Grey(65, 65, 0);
    RenderRing(b, 64, 64, 1.0f, RGB(255, 0, 0), false);
    EXPECT_EQ(At(b, 60, 32), Rgb(255, 0, 0));
    b = Grey(65, 65, 0);
    RenderRing(b, 64, 64, 1.0f, clBlue, false);
    EXPECT_EQ(At(b, 60, 32), Rgb(0, 0, 255));
}

TEST_P(RenderRingOnEachPath, ANonSquareBitmapGivesAnEllipse) {
    TBitmap b = Grey(129, 33, 100);
    RenderRing(b, 128, 32, 1.0f, clYellow, false);
    // The ring's peak (r = 0.875) lies at x = 0.875 horizontally and y = 0.875 vertically.
    EXPECT_EQ(At(b, 120, 16), Rgb(255, 255, 0));
    EXPECT_EQ(At(b, 64, 30), Rgb(255, 255, 0));
    EXPECT_EQ(At(b, 64, 16), Rgb(125, 125, 84));
    EXPECT_EQ(At(b, 128, 16), Rgb(100, 100, 100));
    EXPECT_EQ(At(b, 64, 32), Rgb(100, 100, 100));
}

TEST(RenderRing, DegenerateSizesLeaveTheBitmapAlone) {
    for (auto [w, h] : {std::pair{1, 65}, {65, 1}, {1, 1}}) {
        TBitmap b = Grey(w, h, 100);
        RenderRing(b, w - 1, h - 1, 1.0f, clYellow, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(At(b, x, y), Rgb(100, 100, 100)) << w << "x" << h;
    }
    TBitmap empty;
    RenderRing(empty, -1, -1, 1.0f, clYellow, false);
    TBitmap zeroWide = Grey(0, 5, 100);
    RenderRing(zeroWide, -1, 4, 1.0f, clYellow, false);
    EXPECT_EQ(zeroWide.Width(), 0);
}

// Exact halves round to the even neighbour, upwards and downwards alike, on every path through the blend.
// In the middle row at strength 1.0, hot column 59 is white and the colour at weight 0.5 each, and plain
// column 58 the picture and the colour at 0.5 each. Strength 0.78125 makes the interior weight exactly
// 0.125 and column 58's weight 25/64, a strength with more bits than the product's.
TEST_P(RenderRingOnEachPath, HalvesRoundToTheEvenNeighbour) {
    const struct {
        bool hot;
        float strength;
        uint8_t grey, colourBlue;
        int column, blue;  // the exact blend is blue - 0.5 or blue + 0.5
        // clang-format off
    } cases[] = {
        {true, 1.0f, 100, 0, 59, 128},       // 127.5
        {true, 1.0f, 100, 2, 59, 128},       // 128.5
        {true, 1.0f, 100, 4, 59, 130},       // 129.5
        {true, 1.0f, 100, 6, 59, 130},       // 130.5
        {false, 1.0f, 97, 0, 58, 48},        // 48.5
        {false, 1.0f, 99, 0, 58, 50},        // 49.5
        {false, 1.0f, 98, 255, 58, 176},     // 176.5
        {false, 1.0f, 100, 255, 58, 178},    // 177.5
        {false, 0.78125f, 100, 0, 32, 88},   // 87.5, interior
        {false, 0.78125f, 100, 8, 32, 88},   // 88.5, interior
        {false, 0.78125f, 100, 4, 58, 62},   // 62.5
        {false, 0.78125f, 100, 68, 58, 88},  // 87.5
    };
    // clang-format on
    for (const auto& c : cases) {
        TBitmap b = Grey(65, 65, c.grey);
        RenderRing(b, 64, 64, c.strength, RGB(0, 0, c.colourBlue), c.hot);
        EXPECT_EQ(std::get<2>(At(b, c.column, 32)), c.blue)
            << "strength " << c.strength << ", grey " << int(c.grey) << ", colour blue " << int(c.colourBlue)
            << ", column " << c.column;
    }
}

// Random boxes, pictures, strengths and colours against the rule written out pixel by pixel; the three
// markers of each box share one geometry, as a highlight's do.
TEST_P(RenderRingOnEachPath, EqualsTheRuleBitForBit) {
    std::mt19937 random(20240611);
    const float productStrengths[] = {0.25f, 0.5f, 0.75f, 1.0f};
    const std::pair<int, int> firstSizes[] = {{65, 65},  {121, 193}, {89, 49},
                                              {177, 49}, {2, 2},     {2, 3}};  // the product's, the least
    for (int box = 0; box < 150; ++box) {
        const auto [w, h] = box < std::ssize(firstSizes)
                                ? firstSizes[box]
                                : std::pair{1 + static_cast<int>(random() % 200), 1 + static_cast<int>(random() % 200)};
        TBitmap picture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) picture.ScanLine(y)[x] = static_cast<uint32_t>(random());
        const RingGeometry geometry(w - 1, h - 1);
        for (int marker = 0; marker < 3; ++marker) {
            const float strength =
                box % 2 ? productStrengths[random() % 4] : std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
            const TColor colour = static_cast<TColor>(random() & 0xFFFFFF);
            const bool hot = random() % 2;
            TBitmap expected, actual;
            expected.Assign(picture);
            actual.Assign(picture);
            ReferenceRenderRing(expected, w - 1, h - 1, strength, colour, hot);
            RenderRing(actual, geometry, strength, colour, hot);
            ASSERT_EQ(FirstDifference(expected, actual), "")
                << w << " x " << h << ", strength " << strength << ", colour " << std::hex << colour
                << (hot ? ", hot" : "");
        }
    }
}

// An exact half needs a ring weight that is a whole multiple of 2^12 (in units of 2^-21); with exactly
// twelve factors 2 it takes the hot marker at full strength and a picture 128 from the colour. Boxes
// that have such weights, the picture set so there and random elsewhere, rendered from a source.
TEST_P(RenderRingOnEachPath, HalvesAtTheLeastRoundWeightsRoundToEven) {
    std::mt19937 random(20240613);
    int boxes = 0;
    for (int w = 8; w <= 40 && boxes < 12; ++w)
        for (int h = 2; h <= 200 && boxes < 12; ++h) {
            const RingGeometry geometry(w - 1, h - 1);
            const TColor colour = static_cast<TColor>(random() & 0xFFFFFF);
            TBitmap picture(w, h);
            int halves = 0;
            for (int y = 0; y < h; ++y) {
                const RingGeometry::Row& row = geometry.Rows()[y];
                for (int x = 0; x < w; ++x) {
                    const bool ring =
                        (x >= row.begin && x < row.interiorBegin) || (x >= row.interiorEnd && x < row.end);
                    const int32_t weight = ring ? geometry.RingWeightAt(y, x) : 0;
                    const bool half =
                        weight % (1 << 13) == 1 << 12 && weight <= RingGeometry::kWeightUnits / 2;  // not white
                    picture.ScanLine(y)[x] = half ? (PixelOf(colour) ^ 0x808080) : static_cast<uint32_t>(random());
                    halves += half;
                }
            }
            if (halves == 0) continue;
            ++boxes;
            TBitmap expected, actual(w, h);
            expected.Assign(picture);
            ReferenceRenderRing(expected, w - 1, h - 1, 1.0f, colour, true);
            RenderRing(picture, actual, geometry, 1.0f, colour, true);
            ASSERT_EQ(FirstDifference(expected, actual), "") << w << " x " << h << ", colour " << std::hex << colour;
        }
    EXPECT_EQ(boxes, 12);
}

TEST(RenderRing, RefusesAStrengthOutsideZeroToOneAndABoxLargerThanTheBitmap) {
    const TBitmap picture = Grey(65, 65, 100);
    for (float strength : {-0.25f, 1.5f, NAN}) {
        TBitmap b;
        b.Assign(picture);
        EXPECT_THROW(RenderRing(b, 64, 64, strength, clYellow, false), std::invalid_argument) << strength;
        EXPECT_EQ(FirstDifference(picture, b), "");
    }
    TBitmap b;
    b.Assign(picture);
    EXPECT_THROW(RenderRing(b, RingGeometry(64, 65), 1.0f, clYellow, false), std::invalid_argument);
    EXPECT_THROW(RenderRing(b, 65, 64, 1.0f, clYellow, false), std::invalid_argument);
    EXPECT_EQ(FirstDifference(picture, b), "");
}

// Rendered from a source into another bitmap: the target's box holds what the in-place render gives, and
// the target outside the box is left as it was. Random boxes (narrower than a window too), product and
// random strengths, both kinds of marker.
TEST_P(RenderRingOnEachPath, FromASourceEqualsTheRenderInPlaceAndTouchesOnlyTheBox) {
    std::mt19937 random(20240612);
    for (int box = 0; box < 60; ++box) {
        const int w = 1 + static_cast<int>(random() % 130), h = 1 + static_cast<int>(random() % 130);
        TBitmap source(w + 5, h + 2), target(w + 3, h + 4);
        for (TBitmap* b : {&source, &target})
            for (int y = 0; y < b->Height(); ++y)
                for (int x = 0; x < b->Width(); ++x) b->ScanLine(y)[x] = static_cast<uint32_t>(random());
        const RingGeometry geometry(w - 1, h - 1);
        const float strength = box % 2 ? 0.125f * static_cast<float>(random() % 9)
                                       : std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
        const TColor colour = static_cast<TColor>(random() & 0xFFFFFF);
        const bool hot = random() % 2;
        TBitmap expected;
        expected.Assign(target);
        TBitmap inPlace;
        inPlace.Assign(source);
        RenderRing(inPlace, geometry, strength, colour, hot);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) expected.ScanLine(y)[x] = inPlace.Pixel(x, y);
        RenderRing(source, target, geometry, strength, colour, hot);
        ASSERT_EQ(FirstDifference(expected, target), "")
            << w << " x " << h << ", strength " << strength << (hot ? ", hot" : "");
    }
}
