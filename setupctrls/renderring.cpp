#include "setupctrls/renderring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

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

// The interior has one weight per marker, so its blend is a table per colour component. Applied byte by
// byte: blue, green and red are a pixel's first three bytes in memory, as they are its low three bytes in
// a word. Quicker still, each table is almost always a multiply-high and an add,
//     table[old] = (((old·256·m) >> 16) + k) >> 8   for all 256 olds,
// with 16-bit m and k: m near b·2^16, and k any value within the bounds that the 256 entries set. The
// fourth byte keeps its value with m = 65535, k = 1. Where no such m is found the tables are looked up.
class InteriorBlend {
public:
    InteriorBlend(float strength, uint32_t colour, int widest) {
        const float a = RingGeometry::kInteriorWeight * strength;
        const float b = 1.0f - a;
        uint16_t factors[4] = {0, 0, 0, 65535}, offsets[4] = {0, 0, 0, 1};
        multiplied_ = true;
        for (int c = 0; c < 3; ++c) {
            const uint32_t component = (colour >> kComponentShifts[c]) & 0xFF;
            for (uint32_t old = 0; old < 256; ++old) tables_[c][old] = static_cast<uint8_t>(BlendComponent(old, b, component, a));
            multiplied_ = multiplied_ && Fit(tables_[c], std::lround(static_cast<double>(b) * 65536.0), factors[c], offsets[c]);
        }
        if (!multiplied_) return;
        factors_.resize(4 * static_cast<size_t>(widest));
        offsets_.resize(factors_.size());
        for (size_t i = 0; i < factors_.size(); ++i) {
            factors_[i] = factors[i % 4];
            offsets_[i] = offsets[i % 4];
        }
    }

    void Apply(uint32_t* pixels, int count) const {
        auto* bytes = reinterpret_cast<uint8_t*>(pixels);
        if (multiplied_) {
            const uint16_t* factor = factors_.data();
            const uint16_t* offset = offsets_.data();
            for (int i = 0; i < 4 * count; ++i) {
                const uint16_t high = static_cast<uint16_t>((uint32_t{static_cast<uint16_t>(bytes[i] << 8)} * factor[i]) >> 16);
                bytes[i] = static_cast<uint8_t>(static_cast<uint16_t>(high + offset[i]) >> 8);
            }
            return;
        }
        for (int i = 0; i < count; ++i, bytes += 4) {
            bytes[0] = tables_[0][bytes[0]];
            bytes[1] = tables_[1][bytes[1]];
            bytes[2] = tables_[2][bytes[2]];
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
    std::vector<uint16_t> factors_, offsets_;  // m and k for each byte of the widest interior run
};

// The ring's weights differ from pixel to pixel. With the product's strengths (1/4, 1/2, 3/4 and 1) every
// a = w·strength is a whole multiple of 2^-24: w = 1 - 8·|r - 0.875| is one of 2^-21 for r from 0.77 to 1,
// the hot marker's 2w and 2 - 2w are ones of 2^-20, and 3/4 of such a w needs no more than 24 bits. Then
// b = 1 - a exactly, and with A = a·2^24 and d = colour - old the blend rounded half up is N >> 24 for
//     N = (old·b + colour·a)·2^24 + 2^23 = old·2^24 + d·A + 2^23,   0 <= N < 2^32.
// Splitting A = H·2^16 + L with L from -2^15 to 2^15 - 1, d·L is the only term with bits below 2^16, so
//     N >> 16 = old·256 + 128 + d·H + floor(d·L / 2^16)   (mod 2^16),
// which is 16-bit arithmetic the compiler vectorises. An exact half needs d·A = 2^23 (mod 2^24); as |d|
// is below 2^8 that takes A = 0 (mod 2^16), that is L = 0, and then N's low 16 bits are 0 too: the half
// shows as L = 0 with the low byte of N >> 16 zero, and is rounded down when that leaves the result odd.
uint32_t RingComponent(uint32_t old, int16_t colour, int16_t high, int16_t low) {
    const int16_t d = static_cast<int16_t>(colour - static_cast<int16_t>(old));
    const int16_t lowPart = static_cast<int16_t>((static_cast<int32_t>(d) * low) >> 16);
    const uint16_t top = static_cast<uint16_t>(static_cast<uint16_t>(old << 8) + 128 + static_cast<uint16_t>(d * high) +
                                               static_cast<uint16_t>(lowPart));
    const uint16_t rounded = top >> 8;
    const uint16_t half = (low == 0) & ((top & 0xFF) == 0);
    return static_cast<uint16_t>(rounded - (rounded & half));
}

class RingBlend {
public:
    RingBlend(int widest, float strength, uint32_t colour, bool hot)
        : strength_(strength), colour_(colour), hot_(hot), a_(widest), white_(widest), high_(widest), low_(widest) {}

    // The ring pixels of one row, whose weights are `weights`.
    void Apply(uint32_t* row, const RingGeometry::Row& r, const float* weights) {
        const int count = r.LeftRing() + r.RightRing();
        if (hot_) {
            // Above 1 the doubled weight turns the pixel white and is taken from 2, so the smaller of the two.
            for (int i = 0; i < count; ++i) {
                const float doubled = 2.0f * weights[i];
                white_[i] = 0u - static_cast<uint32_t>(doubled > 1.0f);
                a_[i] = std::min(doubled, 2.0f - doubled) * strength_;
            }
        } else {
            for (int i = 0; i < count; ++i) a_[i] = weights[i] * strength_;
        }
        int fractional = 0;
        for (int i = 0; i < count; ++i) {
            const float scaled = a_[i] * 0x1p24f;
            const int32_t whole = static_cast<int32_t>(scaled);
            fractional |= static_cast<float>(whole) != scaled;
            const int32_t high = (whole + 0x8000) >> 16;
            high_[i] = static_cast<int16_t>(high);
            low_[i] = static_cast<int16_t>(whole - high * 0x10000);
        }
        whole_ = fractional == 0;
        Span(row + r.begin, 0, r.LeftRing());
        Span(row + r.interiorEnd, r.LeftRing(), r.RightRing());
    }

private:
    void Span(uint32_t* pixels, int first, int count) const {
        const uint32_t* white = white_.data() + first;
        if (hot_) {
            for (int i = 0; i < count; ++i) pixels[i] = (pixels[i] & ~white[i]) | (kWhitePixel & white[i]);
        }
        const float* a = a_.data() + first;
        if (!whole_) {  // a strength with more bits than the product's: the blend in double precision
            for (int i = 0; i < count; ++i) {
                const uint32_t p = pixels[i];
                uint32_t blended = p & kFourthByte;
                for (int shift : kComponentShifts)
                    blended |= BlendComponent((p >> shift) & 0xFF, 1.0f - a[i], (colour_ >> shift) & 0xFF, a[i]) << shift;
                pixels[i] = blended;
            }
            return;
        }
        const int16_t blue = colour_ & 0xFF, green = (colour_ >> 8) & 0xFF, red = (colour_ >> 16) & 0xFF;
        const int16_t* high = high_.data() + first;
        const int16_t* low = low_.data() + first;
        for (int i = 0; i < count; ++i) {
            const uint32_t p = pixels[i];
            pixels[i] = (p & kFourthByte) | RingComponent(p & 0xFF, blue, high[i], low[i]) |
                        RingComponent((p >> 8) & 0xFF, green, high[i], low[i]) << 8 |
                        RingComponent((p >> 16) & 0xFF, red, high[i], low[i]) << 16;
        }
    }

    float strength_;
    uint32_t colour_;
    bool hot_;
    std::vector<float> a_;
    std::vector<uint32_t> white_;  // hot marker: all ones where white replaces the pixel
    std::vector<int16_t> high_, low_;
    bool whole_ = false;  // every a of the row is a whole multiple of 2^-24
};

}  // namespace

void RenderRing(ui::TBitmap& bitmap, const RingGeometry& geometry, float strength, ui::TColor color, bool hot) {
    if (!(strength >= 0.0f && strength <= 1.0f)) throw std::invalid_argument("RenderRing: the strength must lie from 0 to 1");
    const auto& rows = geometry.Rows();
    if (rows.empty()) return;
    if (geometry.MaxColumn() >= bitmap.Width() || geometry.MaxRow() >= bitmap.Height())
        throw std::invalid_argument("RenderRing: the box is larger than the bitmap");
    const uint32_t colour = ui::PixelOf(color);
    const InteriorBlend interior(strength, colour, geometry.WidestInterior());
    RingBlend ring(geometry.WidestRing(), strength, colour, hot);
    for (size_t j = 0; j < rows.size(); ++j) {
        const RingGeometry::Row& row = rows[j];
        uint32_t* pixels = bitmap.ScanLine(static_cast<int>(j));
        interior.Apply(pixels + row.interiorBegin, row.interiorEnd - row.interiorBegin);
        ring.Apply(pixels, row, geometry.RingWeights(row));
    }
}

void RenderRing(ui::TBitmap& bitmap, int maxColumn, int maxRow, float strength, ui::TColor color, bool hot) {
    RenderRing(bitmap, RingGeometry(maxColumn, maxRow), strength, color, hot);
}

}  // namespace setupctrls
