#include "setupctrls/renderring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace setupctrls {

namespace {

// A pixel word holds blue in bits 0-7, green in 8-15, red in 16-23 and the fourth byte above.
constexpr int kComponentShifts[] = {0, 8, 16};
constexpr uint32_t kFourthByte = 0xFF000000u;
constexpr uint32_t kWhitePixel = 0x00FFFFFFu;

// One colour component: old·b + colour·a formed in double precision, rounded to nearest with ties to even.
// Adding and taking away 1.5·2^52 rounds as nearbyint does in the current rounding mode (the sum lies far
// below 2^51), and unlike a call it lets the compiler vectorise the loops around it.
uint32_t BlendComponent(uint32_t old, float b, uint32_t colour, float a) {
    constexpr double kRounder = 0x1.8p52;
    const double v = static_cast<double>(old) * static_cast<double>(b) + static_cast<double>(colour) * static_cast<double>(a);
    return static_cast<uint32_t>(static_cast<int32_t>((v + kRounder) - kRounder));
}

// The interior has one weight per marker, so its blend is a table per colour component, applied to
// blue, green and red, a pixel's first three bytes in memory as they are its low three bytes in a word.
// Quicker still, each table is almost always a multiply-high and an add,
//     table[old] = (((old·256·m) >> 16) + k) >> 8   for all 256 olds,
// with 16-bit m and k: m near b·2^16, and k any value within the bounds that the 256 entries set. The
// fourth byte keeps its value with m = 65535, k = 1. Where no such m is found the tables are looked up.
class InteriorBlend {
public:
    InteriorBlend(float strength, uint32_t colour) {
        const float a = RingGeometry::kInteriorWeight * strength;
        const float b = 1.0f - a;
        multiplied_ = true;
        for (int c = 0; c < 3; ++c) {
            const uint32_t component = (colour >> kComponentShifts[c]) & 0xFF;
            for (uint32_t old = 0; old < 256; ++old) tables_[c][old] = static_cast<uint8_t>(BlendComponent(old, b, component, a));
            multiplied_ = multiplied_ && Fit(tables_[c], std::lround(static_cast<double>(b) * 65536.0), factors_[c], offsets_[c]);
        }
    }

    bool Multiplied() const { return multiplied_; }
    // m and k of the byte `index` of a pixel, when Multiplied().
    uint16_t Factor(int index) const { return factors_[index]; }
    uint16_t Offset(int index) const { return offsets_[index]; }

    // A run of pixels from source to target, which may be the same pixels, through the tables.
    void LookUp(const uint32_t* source, uint32_t* target, int count) const {
        for (int i = 0; i < count; ++i) {
            const uint32_t p = source[i];
            target[i] = (p & kFourthByte) | tables_[0][p & 0xFF] | uint32_t{tables_[1][(p >> 8) & 0xFF]} << 8 |
                        uint32_t{tables_[2][(p >> 16) & 0xFF]} << 16;
        }
    }

private:
    // Tries factors nearest `near` first; the offset is the least that every entry allows.
    static bool Fit(const uint8_t* table, long near, uint16_t& factor, uint16_t& offset) {
        for (long m : {near, near + 1, near - 1, near + 2, near - 2}) {
            if (m < 0 || m > 65535) continue;
            int32_t least = 0, most = 65535;
            for (int32_t old = 0; old < 256; ++old) {
                const int32_t high = (old * static_cast<int32_t>(m)) >> 8;
                least = std::max(least, 256 * table[old] - high);
                most = std::min(most, 256 * table[old] + 255 - high);
            }
            if (least <= most) {
                factor = static_cast<uint16_t>(m);
                offset = static_cast<uint16_t>(least);
                return true;
            }
        }
        return false;
    }

    uint8_t tables_[3][256];
    bool multiplied_;
    uint16_t factors_[4] = {0, 0, 0, 65535}, offsets_[4] = {0, 0, 0, 1};
};

// The ring's weights differ from pixel to pixel. A weight w is W·2^-21 for a whole W (RingGeometry), the
// hot marker's 2w and 2 - 2w too, so with a strength of K/8 for a whole K (the product's 1/4, 1/2, 3/4
// and 1) a = w·strength is A·2^-24 for A = W·K <= 2^24: the float product is exact, and so is b = 1 - a.
// The double blend is then exact as well, and 2^24 times it is
//     x = old·2^24 + (colour - old)·A,   0 <= x < 2^32,
// which 32-bit arithmetic forms modulo 2^32 without loss; rounded to nearest with ties to even, it is
//     (x + 2^23 - 1 + bit 24 of x) >> 24.
uint32_t RingComponent(uint32_t old, uint32_t colour, uint32_t units) {
    const uint32_t x = (old << 24) + (colour - old) * units;
    return (x + 0x7FFFFFu + ((x >> 24) & 1)) >> 24;
}

struct RingStyle {
    uint32_t colour;
    bool hot;
};

// Above 1 the hot marker's doubled weight turns the pixel white and is taken from 2; so the weight that
// blends is the smaller of the two. In units of 2^-21.
int32_t HotWeight(int32_t weight) {
    const int32_t doubled = weight + weight;
    return std::min(doubled, 2 * RingGeometry::kWeightUnits - doubled);
}
bool TurnsWhite(int32_t weight) { return weight + weight > RingGeometry::kWeightUnits; }

// One window of the ring with the strength K/8.
template <bool hot>
inline __attribute__((always_inline)) void BlendWindow(uint32_t* __restrict pixels, const int32_t* __restrict weights, int32_t eighths,
                                                       uint32_t blue, uint32_t green, uint32_t red) {
    for (int i = 0; i < RingGeometry::kWindow; ++i) {
        uint32_t p = pixels[i];
        int32_t weight = weights[i];
        if (hot) {
            const uint32_t white = 0u - static_cast<uint32_t>(TurnsWhite(weight));
            p = (p & ~white) | (kWhitePixel & white);
            weight = HotWeight(weight);
        }
        const uint32_t units = static_cast<uint32_t>(weight * eighths);
        pixels[i] = (p & kFourthByte) | RingComponent(p & 0xFF, blue, units) | RingComponent((p >> 8) & 0xFF, green, units) << 8 |
                    RingComponent((p >> 16) & 0xFF, red, units) << 16;
    }
}

// The marker's colour by component, for the ring.
struct RingColour {
    explicit RingColour(uint32_t colour) : blue(colour & 0xFF), green((colour >> 8) & 0xFF), red((colour >> 16) & 0xFF) {}
    uint32_t blue, green, red;
};

// The windows of one row, whose pixels start at `pixels`.
template <bool hot>
inline __attribute__((always_inline)) void BlendWindows(uint32_t* pixels, const RingGeometry& geometry, const RingGeometry::Row& row,
                                                        int32_t eighths, const RingColour& colour) {
    const auto& windows = geometry.Windows();
    for (int i = row.firstWindow; i < row.endWindow; ++i)
        BlendWindow<hot>(pixels + windows[i].column, geometry.WindowWeights(i), eighths, colour.blue, colour.green, colour.red);
}

// A ring pixel with any strength: a = w·strength in float, as the rule has it, then the double blend.
uint32_t BlendRingPixel(uint32_t p, int32_t weight, float strength, const RingStyle& style) {
    float w = static_cast<float>(weight) / static_cast<float>(RingGeometry::kWeightUnits);
    if (style.hot) {
        if (TurnsWhite(weight)) p = kWhitePixel;
        w = static_cast<float>(HotWeight(weight)) / static_cast<float>(RingGeometry::kWeightUnits);
    }
    const float a = w * strength;
    uint32_t blended = p & kFourthByte;
    for (int shift : kComponentShifts) blended |= BlendComponent((p >> shift) & 0xFF, 1.0f - a, (style.colour >> shift) & 0xFF, a) << shift;
    return blended;
}

// Everything but a ring whose strength is no whole number of eighths.
struct Marker {
    const ui::TBitmap& source;
    ui::TBitmap& target;
    const RingGeometry& geometry;
    const InteriorBlend& interior;
    RingStyle style;
    int32_t eighths;  // the strength in eighths, or -1 when it is none
};

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
#define MARKER_ISA baseline
#define MARKER_LANES 4
#include "setupctrls/markerblend.inc"
#undef MARKER_ISA
#undef MARKER_LANES
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#define MARKER_ISA avx2
#define MARKER_LANES 8
#include "setupctrls/markerblend.inc"
#undef MARKER_ISA
#undef MARKER_LANES
#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
// A dispatch of our own rather than the loader's: MinGW's has no indirect functions.
void BlendMarker(const Marker& m) {
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    (hasAvx2 ? avx2::BlendMarker : baseline::BlendMarker)(m);
}
#else
#define MARKER_ISA baseline
#define MARKER_LANES 0
#include "setupctrls/markerblend.inc"
#undef MARKER_ISA
#undef MARKER_LANES
using baseline::BlendMarker;
#endif

}  // namespace

void RenderRing(const ui::TBitmap& source, ui::TBitmap& target, const RingGeometry& geometry, float strength, ui::TColor color,
                bool hot) {
    if (!(strength >= 0.0f && strength <= 1.0f)) throw std::invalid_argument("RenderRing: the strength must lie from 0 to 1");
    const auto& rows = geometry.Rows();
    if (rows.empty() && &source == &target) return;
    for (const ui::TBitmap* bitmap : {&source, static_cast<const ui::TBitmap*>(&target)})
        if (geometry.MaxColumn() >= bitmap->Width() || geometry.MaxRow() >= bitmap->Height())
            throw std::invalid_argument("RenderRing: the box is larger than the bitmap");
    if (rows.empty()) {  // no pixel inside: the box is copied as it is
        const auto width = static_cast<size_t>(std::max(geometry.MaxColumn() + 1, 0));
        for (int y = 0; y <= geometry.MaxRow(); ++y) std::memcpy(target.ScanLine(y), source.ScanLine(y), sizeof(uint32_t) * width);
        return;
    }
    const RingStyle style{ui::PixelOf(color), hot};
    const InteriorBlend interior(strength, style.colour);
    const float eighths = strength * 8.0f;
    const bool inWindows = eighths == std::floor(eighths) && !geometry.Windows().empty();
    BlendMarker({source, target, geometry, interior, style, inWindows ? static_cast<int32_t>(eighths) : -1});
    if (inWindows) return;
    for (size_t j = 0; j < rows.size(); ++j) {
        const RingGeometry::Row& row = rows[j];
        const int y = static_cast<int>(j);
        uint32_t* pixels = target.ScanLine(y);
        const auto blend = [&](int i) { pixels[i] = BlendRingPixel(pixels[i], geometry.RingWeightAt(y, i), strength, style); };
        for (int i = row.begin; i < row.interiorBegin; ++i) blend(i);
        for (int i = row.interiorEnd; i < row.end; ++i) blend(i);
    }
}

void RenderRing(ui::TBitmap& bitmap, const RingGeometry& geometry, float strength, ui::TColor color, bool hot) {
    RenderRing(bitmap, bitmap, geometry, strength, color, hot);
}

void RenderRing(ui::TBitmap& bitmap, int maxColumn, int maxRow, float strength, ui::TColor color, bool hot) {
    RenderRing(bitmap, RingGeometry(maxColumn, maxRow), strength, color, hot);
}

}  // namespace setupctrls
