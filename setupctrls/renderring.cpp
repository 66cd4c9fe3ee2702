#include "setupctrls/renderring.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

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
    const double v =
        static_cast<double>(old) * static_cast<double>(b) + static_cast<double>(colour) * static_cast<double>(a);
    return static_cast<uint32_t>(static_cast<int32_t>((v + kRounder) - kRounder));
}

// The multiply-high form of a table: tries factors nearest `near` first; the offset is the least that
// every entry allows.
bool FitMultiplyHigh(const uint8_t* table, long near, uint16_t& factor, uint16_t& offset) {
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

}  // namespace

InteriorBlend::InteriorBlend(float strength, uint32_t colour) {
    const float a = RingGeometry::kInteriorWeight * strength;
    const float b = 1.0f - a;
    multiplied_ = true;
    for (int c = 0; c < 3; ++c) {
        const uint32_t component = (colour >> kComponentShifts[c]) & 0xFF;
        for (uint32_t old = 0; old < 256; ++old)
            tables_[c][old] = static_cast<uint8_t>(BlendComponent(old, b, component, a));
        multiplied_ = multiplied_ && FitMultiplyHigh(tables_[c], std::lround(static_cast<double>(b) * 65536.0),
                                                     factors_[c], offsets_[c]);
    }
}

void InteriorBlend::LookUp(const uint32_t* source, uint32_t* target, int count) const {
    for (int i = 0; i < count; ++i) {
        const uint32_t p = source[i];
        target[i] = (p & kFourthByte) | tables_[0][p & 0xFF] | uint32_t{tables_[1][(p >> 8) & 0xFF]} << 8 |
                    uint32_t{tables_[2][(p >> 16) & 0xFF]} << 16;
    }
}

namespace {

// Above 1 the hot marker's doubled weight turns the pixel white and is taken from 2; so the weight that
// blends is the smaller of the two. In units of 2^-21.
int32_t HotWeight(int32_t weight) {
    const int32_t doubled = weight + weight;
    return std::min(doubled, 2 * RingGeometry::kWeightUnits - doubled);
}
bool TurnsWhite(int32_t weight) { return weight + weight > RingGeometry::kWeightUnits; }

// A ring pixel with any strength: a = w·strength in float, as the rule has it, then the double blend.
uint32_t BlendRingPixel(uint32_t p, int32_t weight, const RingLook& look) {
    float w = static_cast<float>(weight) / static_cast<float>(RingGeometry::kWeightUnits);
    if (look.Hot()) {
        if (TurnsWhite(weight)) p = kWhitePixel;
        w = static_cast<float>(HotWeight(weight)) / static_cast<float>(RingGeometry::kWeightUnits);
    }
    const float a = w * look.Strength();
    uint32_t blended = p & kFourthByte;
    for (int shift : kComponentShifts)
        blended |= BlendComponent((p >> shift) & 0xFF, 1.0f - a, (look.Colour() >> shift) & 0xFF, a) << shift;
    return blended;
}

// A marker from a source into another bitmap, both as wide as the box, so that their pixels lie at the
// geometry's offsets; everything but a ring that is not blended in windows.
struct Marker {
    const uint32_t* source;
    uint32_t* target;
    const RingGeometry& geometry;
    const RingLook& look;
    bool inWindows;
};

using BlendFunction = void (*)(const Marker&);

// The box's rows from one bitmap into another.
void CopyBox(const ui::TBitmap& source, ui::TBitmap& target, int width, int height) {
    for (int y = 0; y < height; ++y)
        std::memcpy(target.ScanLine(y), source.ScanLine(y), sizeof(uint32_t) * static_cast<size_t>(width));
}

void CopyBox(const Marker& m) {
    const size_t pixels =
        (static_cast<size_t>(m.geometry.MaxColumn()) + 1) * (static_cast<size_t>(m.geometry.MaxRow()) + 1);
    std::memcpy(m.target, m.source, sizeof(uint32_t) * pixels);
}

void LookUpInterior(const Marker& m) {
    const InteriorBlend& interior = m.look.Interior();
    for (const RingGeometry::Offset at : m.geometry.LongInteriorParts())
        interior.LookUp(m.source + at, m.target + at, RingGeometry::kLongWindow);
    for (const RingGeometry::Offset at : m.geometry.InteriorParts())
        interior.LookUp(m.source + at, m.target + at, RingGeometry::kWindow);
    for (const RingGeometry::ShortRun& run : m.geometry.ShortInteriorRuns())
        interior.LookUp(m.source + run.offset, m.target + run.offset, run.count);
}

// The blend is built for the least the build assumes and, on x86, once more for SSE4.1 and once for
// AVX2, chosen at run time.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
constexpr bool kWindowsInRegisters = true;
#define MARKER_ISA baseline
#define MARKER_LANES 4
#include "setupctrls/markerblend.inc"
#undef MARKER_ISA
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("sse4.1"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("sse4.1")
#endif
#define MARKER_ISA sse41
#include "setupctrls/markerblend.inc"
#undef MARKER_ISA
#undef MARKER_LANES
#ifdef __clang__
#pragma clang attribute pop
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC pop_options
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
bool Runs(BlendPath path) {
    switch (path) {
        case BlendPath::kBaseline: return true;
        case BlendPath::kSse41: return __builtin_cpu_supports("sse4.1");
        case BlendPath::kAvx2: return __builtin_cpu_supports("avx2");
    }
    return false;
}
BlendFunction BlendOf(BlendPath path) {
    switch (path) {
        case BlendPath::kSse41: return sse41::BlendMarker;
        case BlendPath::kAvx2: return avx2::BlendMarker;
        default: return baseline::BlendMarker;
    }
}
#else
constexpr bool kWindowsInRegisters = false;
#define MARKER_ISA baseline
#define MARKER_LANES 0
#include "setupctrls/markerblend.inc"
#undef MARKER_ISA
#undef MARKER_LANES
bool Runs(BlendPath path) { return path == BlendPath::kBaseline; }
BlendFunction BlendOf(BlendPath) { return baseline::BlendMarker; }
#endif

std::atomic<BlendFunction>& ChosenBlend() {
    static std::atomic<BlendFunction> chosen{BlendOf(BlendPaths().back())};
    return chosen;
}

// The strength in eighths, or -1 when it is no whole number of them.
int32_t InEighths(float strength) {
    const float eighths = strength * 8.0f;
    return eighths == std::floor(eighths) ? static_cast<int32_t>(eighths) : -1;
}

float CheckedStrength(float strength) {
    if (!(strength >= 0.0f && strength <= 1.0f))
        throw std::invalid_argument("RenderRing: the strength must lie from 0 to 1");
    return strength;
}

}  // namespace

std::vector<BlendPath> BlendPaths() {
    std::vector<BlendPath> paths;
    for (BlendPath path : {BlendPath::kBaseline, BlendPath::kSse41, BlendPath::kAvx2})
        if (Runs(path)) paths.push_back(path);
    return paths;
}

const char* BlendPathName(BlendPath path) {
    switch (path) {
        case BlendPath::kSse41: return "sse41";
        case BlendPath::kAvx2: return "avx2";
        default: return "baseline";
    }
}

void UseBlendPath(BlendPath path) {
    if (!Runs(path))
        throw std::invalid_argument(std::string("UseBlendPath: this processor or build has no ") + BlendPathName(path));
    ChosenBlend().store(BlendOf(path), std::memory_order_relaxed);
}

RingLook::RingLook(float strength, ui::TColor color, bool hot)
        : strength_(CheckedStrength(strength)),
          colour_(ui::PixelOf(color)),
          hot_(hot),
          eighths_(InEighths(strength)),
          interior_(strength, colour_) {}

void RenderRing(const ui::TBitmap& source, ui::TBitmap& target, const RingGeometry& geometry, const RingLook& look) {
    for (const ui::TBitmap* bitmap : {&source, static_cast<const ui::TBitmap*>(&target)})
        if (geometry.MaxColumn() >= bitmap->Width() || geometry.MaxRow() >= bitmap->Height())
            throw std::invalid_argument("RenderRing: the box is larger than the bitmap");
    const int width = geometry.MaxColumn() + 1, height = geometry.MaxRow() + 1;
    const auto& rows = geometry.Rows();
    if (rows.empty()) {  // no pixel inside: the box is copied as it is
        if (&source != &target) CopyBox(source, target, std::max(width, 0), height);
        return;
    }
    if (&source == &target || source.Width() != width || target.Width() != width) {
        // The blend reads a source and writes another target, both as wide as the box.
        ui::TBitmap from(width, height), to(width, height);
        CopyBox(source, from, width, height);
        RenderRing(from, to, geometry, look);
        CopyBox(to, target, width, height);
        return;
    }
    const bool inWindows = kWindowsInRegisters && look.Eighths() >= 0 && geometry.LaidOutInWindows();
    ChosenBlend().load(std::memory_order_relaxed)({source.ScanLine(0), target.ScanLine(0), geometry, look, inWindows});
    if (inWindows) return;
    for (size_t j = 0; j < rows.size(); ++j) {
        const RingGeometry::Row& row = rows[j];
        const int y = static_cast<int>(j);
        uint32_t* pixels = target.ScanLine(y);
        const auto blend = [&](int i) { pixels[i] = BlendRingPixel(pixels[i], geometry.RingWeightAt(y, i), look); };
        for (int i = row.begin; i < row.interiorBegin; ++i) blend(i);
        for (int i = row.interiorEnd; i < row.end; ++i) blend(i);
    }
}

void RenderRing(const ui::TBitmap& source, ui::TBitmap& target, const RingGeometry& geometry, float strength,
                ui::TColor color, bool hot) {
    RenderRing(source, target, geometry, RingLook(strength, color, hot));
}

void RenderRing(ui::TBitmap& bitmap, const RingGeometry& geometry, float strength, ui::TColor color, bool hot) {
    RenderRing(bitmap, bitmap, geometry, strength, color, hot);
}

void RenderRing(ui::TBitmap& bitmap, int maxColumn, int maxRow, float strength, ui::TColor color, bool hot) {
    RenderRing(bitmap, RingGeometry(maxColumn, maxRow), strength, color, hot);
}

}  // namespace setupctrls
