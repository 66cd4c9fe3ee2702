#include "setupctrls/ringgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace setupctrls {

namespace {

// e = x² + y² against the ellipse and against the ring's inner edge 0.77², the latter compared with the
// nearest extended value to 0.5929: a float e lies below that exactly when it lies below the least float
// above it.
const float kInteriorLimit = static_cast<long double>(0.5929f) > 0.5929L ? 0.5929f : std::nextafter(0.5929f, 1.0f);
bool Inside(float e) { return e < 1.0f; }
bool InInterior(float e) { return e < kInteriorLimit; }

// Rises from 0.16 at r = 0.77 to 1 at r = 0.875 and falls to 0 at r = 1, in units of 2^-21. Every
// intermediate is a float, and all of them are exact: r - 0.875 and its eightfold, then 1 less that.
int32_t RingWeight(float e) {
    return static_cast<int32_t>((1.0f - 8.0f * std::fabs(std::sqrt(e) - 0.875f)) *
                                static_cast<float>(RingGeometry::kWeightUnits));
}

// The weights of `count` pixels of a row from `xx` on, into `weights`.
void WeighRun(const float* __restrict xx, float yy, int count, int32_t* __restrict weights) {
    for (int i = 0; i < count; ++i) weights[i] = RingWeight(xx[i] + yy);
}

// Along a row, e = xx[i] + yy does not rise up to the column `centre` where xx is least and does not fall
// after it: x grows with the column and rounding keeps order. So the columns passing a test "e below a
// limit" form one run around `centre`, whose ends move little from one row to the next; these walk an
// end from where it was on the previous row. `centre` itself must pass.
template <class Test> int RunBegin(const std::vector<float>& xx, float yy, int centre, int from, Test test) {
    int i = from;
    while (i > 0 && test(xx[i - 1] + yy)) --i;
    while (i < centre && !test(xx[i] + yy)) ++i;
    return i;
}

template <class Test> int RunEnd(const std::vector<float>& xx, float yy, int centre, int from, Test test) {
    const int columns = static_cast<int>(xx.size());
    int i = from;
    while (i < columns && test(xx[i] + yy)) ++i;
    while (i > centre + 1 && !test(xx[i - 1] + yy)) --i;
    return i;
}

// How many stretches of `width` pixels cover a run of `count` pixels.
size_t Stretches(int count, int width) { return static_cast<size_t>((count + width - 1) / width); }

// The index of a width of the ring's windows in kRingWidths.
size_t WidthIndex(int width) { return width == RingGeometry::kRingWidths[0] ? 0 : 1; }

// The hot marker turns a pixel white where its doubled weight passes 1.
bool TurnsWhite(int32_t weight) { return weight + weight > RingGeometry::kWeightUnits; }

// A = W·K, or for the hot marker min(W, 2^21 - W)·2K, exactly, at most 2^24.
int32_t ScaledWeight(int32_t weight, int32_t eighths, bool hot) {
    return hot ? std::min(weight, RingGeometry::kWeightUnits - weight) * 2 * eighths : weight * eighths;
}

// White blended with a colour at a = A·2^-24, 255 + (colour - 255)·a for each component rounded to the
// nearest, ties to even, as every blend rounds; the fourth byte 0, as a white pixel's.
uint32_t WhiteBlended(int32_t a, uint32_t colour) {
    uint32_t pixel = 0;
    for (int shift : {0, 8, 16}) {
        const int64_t x = (int64_t{255} << 24) + (static_cast<int64_t>((colour >> shift) & 0xFF) - 255) * a;
        const int64_t rest = x & 0xFFFFFF;
        const int64_t rounded = (x >> 24) + (rest > 1 << 23 || (rest == 1 << 23 && (x >> 24) % 2 == 1));
        pixel |= static_cast<uint32_t>(rounded) << shift;
    }
    return pixel;
}

}  // namespace

RingGeometry::RingGeometry(int maxColumn, int maxRow) : maxColumn_(maxColumn), maxRow_(maxRow) {
    if (maxColumn < 1 || maxRow < 1) return;
    if ((uint64_t(maxColumn) + 1) * (uint64_t(maxRow) + 1) > uint64_t{std::numeric_limits<Offset>::max()})
        throw std::length_error("RingGeometry: the box has too many pixels");
    const float sx = 2.0f / static_cast<float>(maxColumn);
    sy_ = 2.0f / static_cast<float>(maxRow);
    xx_.resize(static_cast<size_t>(maxColumn) + 1);
    for (int i = 0; i <= maxColumn; ++i) {
        const float x = static_cast<float>(i) * sx - 1.0f;
        xx_[i] = x * x;
    }
    const int centre = static_cast<int>(std::min_element(xx_.begin(), xx_.end()) - xx_.begin());

    rows_.resize(static_cast<size_t>(maxRow) + 1);
    int begin = centre, end = centre + 1, interiorBegin = centre, interiorEnd = centre + 1;
    for (int j = 0; j <= maxRow; ++j) {
        const float yy = YY(j);
        Row& row = rows_[j];
        if (!Inside(xx_[centre] + yy)) continue;
        row.begin = begin = RunBegin(xx_, yy, centre, begin, Inside);
        row.end = end = RunEnd(xx_, yy, centre, end, Inside);
        if (InInterior(xx_[centre] + yy)) {
            row.interiorBegin = interiorBegin = RunBegin(xx_, yy, centre, interiorBegin, InInterior);
            row.interiorEnd = interiorEnd = RunEnd(xx_, yy, centre, interiorEnd, InInterior);
        } else {
            row.interiorBegin = row.interiorEnd = row.end;
        }
    }
    LayOutInterior();
    if (maxColumn < kWindow - 1) return;
    LayOutOuterParts();
    LayOutRing();
}

float RingGeometry::YY(int row) const {
    const float y = static_cast<float>(row) * sy_ - 1.0f;
    return y * y;
}

int32_t RingGeometry::RingWeightAt(int row, int column) const { return RingWeight(xx_[column] + YY(row)); }

RingGeometry::Offset RingGeometry::At(int row, int column) const {
    return static_cast<Offset>(row) * static_cast<Offset>(maxColumn_ + 1) + static_cast<Offset>(column);
}

void RingGeometry::LayOutInterior() {
    size_t longParts = 0, parts = 0, shortRuns = 0;
    for (const Row& row : rows_) {
        const int count = row.interiorEnd - row.interiorBegin;
        longParts += static_cast<size_t>(count / kLongWindow);
        parts += count >= kWindow ? Stretches(count % kLongWindow, kWindow) : 0;
        shortRuns += count > 0 && count < kWindow;
    }
    longInteriorParts_.reserve(longParts);
    interiorParts_.reserve(parts);
    shortInteriorRuns_.reserve(shortRuns);
    for (int j = 0; j <= maxRow_; ++j) {
        const Row& row = rows_[j];
        const int count = row.interiorEnd - row.interiorBegin;
        if (count >= kWindow) {
            int i = row.interiorBegin;
            for (; i + kLongWindow <= row.interiorEnd; i += kLongWindow) longInteriorParts_.push_back(At(j, i));
            for (; i < row.interiorEnd; i += kWindow)
                interiorParts_.push_back(At(j, std::min(i, row.interiorEnd - kWindow)));
        } else if (count > 0) {
            shortInteriorRuns_.push_back({At(j, row.interiorBegin), count});
        }
    }
}

// The pixels after one row's inside and before the next one's lie next to each other in the box, and so
// do whole rows outside the ellipse: the stretches run on through each such part from row to row, long
// ones while more than kWindow pixels are left.
void RingGeometry::LayOutOuterParts() {
    const Offset pixels = At(maxRow_ + 1, 0);
    longOuterParts_.reserve(pixels / kLongWindow + rows_.size() + 1);
    outerParts_.reserve(rows_.size() + 1);
    Offset from = 0;
    const auto cover = [&](Offset to) {
        Offset at = from;
        for (; at < to && to - at > kWindow; at += kLongWindow)
            longOuterParts_.push_back(std::min(at, pixels - kLongWindow));
        if (at < to) outerParts_.push_back(std::min(at, pixels - kWindow));
    };
    for (int j = 0; j <= maxRow_; ++j) {
        const Row& row = rows_[j];
        if (row.end == row.begin) continue;  // no pixel inside
        cover(At(j, row.begin));
        from = At(j, row.end);
    }
    cover(pixels);
}

const RingGeometry::Layout& RingGeometry::LayoutOf(int width) const { return layouts_[WidthIndex(width)]; }

RingGeometry::RingWindows RingGeometry::WindowsFor(int width, int32_t eighths, bool hot, uint32_t colour) const {
    Scaled& scaled = ScaledFor(width, eighths, hot);
    const Layout& layout = LayoutOf(width);
    const size_t w = static_cast<size_t>(width), white = hot ? layout.white : 0;
    const size_t firstWhite = layout.withoutRound - white, firstRound = layout.offsets.size() - layout.withRound;
    if (hot && (scaled.whitePixels.size() != w * white || scaled.whiteColour != colour))
        scaled.BlendWhite(layout, eighths, colour);
    const uint32_t* whiteMasks = hot ? scaled.white.data() : nullptr;
    return {{layout.offsets.data(), scaled.weights.data(), whiteMasks, nullptr, firstWhite},
            {layout.offsets.data() + firstRound, scaled.weights.data() + 2 * w * firstRound,
             hot ? whiteMasks + w * firstRound : nullptr, scaled.ties.data(), layout.withRound},
            {layout.offsets.data() + firstWhite, scaled.whitePixels.data(), white}};
}

namespace {

uint32_t Twice(uint16_t half) { return half * 0x10001u; }

}  // namespace

RingGeometry::Scaled& RingGeometry::ScaledFor(int width, int32_t eighths, bool hot) const {
    std::unique_ptr<Scaled>& kept = scaled_[WidthIndex(width)][eighths][hot];
    if (!kept) kept = std::make_unique<Scaled>(LayoutOf(width), eighths, hot);
    return *kept;
}

// A = W·K exactly, at most 2^24, and -A is high·2^16 + low; with |colour - old| below 2^8, the blend
// lands on an exact half only where A is a multiple of 2^16 (see markerblend.inc).
RingGeometry::Scaled::Scaled(const Layout& layout, int32_t eighths, bool hot) {
    const size_t windows = layout.offsets.size(), firstRound = windows - layout.withRound;
    const size_t w = static_cast<size_t>(layout.width);
    weights.resize(2 * w * windows);
    if (hot) white.resize(w * windows);
    ties.resize(w * layout.withRound);
    for (size_t i = 0; i < windows; ++i)
        for (size_t k = 0; k < w; ++k) {
            const int32_t weight = layout.weights[w * i + k];
            const int32_t a = ScaledWeight(weight, eighths, hot);
            const int32_t high = (-a + (1 << 15)) >> 16;
            weights[2 * w * i + k] = Twice(static_cast<uint16_t>(-a - high * (1 << 16)));
            weights[2 * w * i + w + k] = Twice(static_cast<uint16_t>(high));
            if (hot) white[w * i + k] = TurnsWhite(weight) ? ~uint32_t{0} : 0;
            if (i >= firstRound && a != 0 && a % (1 << 16) == 0) ties[w * (i - firstRound) + k] = 0x00010101;
        }
}

void RingGeometry::Scaled::BlendWhite(const Layout& layout, int32_t eighths, uint32_t colour) {
    const size_t w = static_cast<size_t>(layout.width), firstWhite = layout.withoutRound - layout.white;
    whitePixels.resize(w * layout.white);
    for (size_t k = 0; k < whitePixels.size(); ++k)
        whitePixels[k] = WhiteBlended(ScaledWeight(layout.weights[w * firstWhite + k], eighths, true), colour);
    whiteColour = colour;
}

void RingGeometry::AddWindow(Layout& layout, Offset offset, const int32_t* weights, bool round) {
    const size_t at = round ? layout.offsets.size() - ++layout.withRound : layout.withoutRound++;
    layout.offsets[at] = offset;
    std::copy(weights, weights + layout.width,
              layout.weights.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(layout.width) * at));
}

void RingGeometry::LayOutRing() {
    for (Layout& layout : layouts_) {
        size_t windows = 0;
        for (const Row& row : rows_)
            windows += Stretches(row.LeftRing(), layout.width) + Stretches(row.RightRing(), layout.width);
        layout.offsets.resize(windows);
        layout.weights.resize(static_cast<size_t>(layout.width) * windows);
    }
    std::vector<int32_t> rowWeights(xx_.size());  // by column; valid in the row's ring only
    struct Laid {
        size_t without[2], with[2];  // the row's windows of each kind, [first, end) in order of laying out
    };
    std::vector<Laid> laid[std::size(kRingWidths)];
    for (auto& rows : laid) rows.resize(rows_.size());
    for (int j = 0; j <= maxRow_; ++j) {
        const Row& row = rows_[j];
        const float yy = YY(j);
        // Everything in a row follows from its y², which the row as far from the other edge mostly shares:
        // then its windows are copied, and the square roots taken only once.
        const int mirror = maxRow_ - j;
        const bool mirrored = mirror < j && YY(mirror) == yy;
        if (!mirrored) {
            WeighRun(xx_.data() + row.begin, yy, row.LeftRing(), rowWeights.data() + row.begin);
            WeighRun(xx_.data() + row.interiorEnd, yy, row.RightRing(), rowWeights.data() + row.interiorEnd);
        }
        for (size_t l = 0; l < std::size(layouts_); ++l) {
            Layout& layout = layouts_[l];
            const size_t width = static_cast<size_t>(layout.width);
            Laid& mine = laid[l][j];
            mine.without[0] = layout.withoutRound;
            mine.with[0] = layout.withRound;
            if (mirrored) {
                const Offset down = At(j, 0) - At(mirror, 0);
                const Laid& theirs = laid[l][mirror];
                for (size_t i = theirs.without[0]; i < theirs.without[1]; ++i)
                    AddWindow(layout, layout.offsets[i] + down, layout.weights.data() + width * i, false);
                for (size_t i = theirs.with[0]; i < theirs.with[1]; ++i) {
                    const size_t at = layout.offsets.size() - 1 - i;
                    AddWindow(layout, layout.offsets[at] + down, layout.weights.data() + width * at, true);
                }
            } else {
                LayOutWindows(layout, j, row.begin, row.interiorBegin, rowWeights.data());
                LayOutWindows(layout, j, row.interiorEnd, row.end, rowWeights.data());
            }
            mine.without[1] = layout.withoutRound;
            mine.with[1] = layout.withRound;
        }
    }
    for (Layout& layout : layouts_) MoveWhiteWindowsLast(layout);
}

void RingGeometry::MoveWhiteWindowsLast(Layout& layout) {
    const size_t w = static_cast<size_t>(layout.width);
    std::vector<Offset> whiteOffsets;
    std::vector<int32_t> whiteWeights;
    size_t kept = 0;
    for (size_t i = 0; i < layout.withoutRound; ++i) {
        const auto weights = layout.weights.begin() + static_cast<std::ptrdiff_t>(w * i);
        if (std::all_of(weights, weights + layout.width, TurnsWhite)) {
            whiteOffsets.push_back(layout.offsets[i]);
            whiteWeights.insert(whiteWeights.end(), weights, weights + layout.width);
        } else {
            layout.offsets[kept] = layout.offsets[i];
            std::copy(weights, weights + layout.width, layout.weights.begin() + static_cast<std::ptrdiff_t>(w * kept));
            ++kept;
        }
    }
    std::copy(whiteOffsets.begin(), whiteOffsets.end(), layout.offsets.begin() + static_cast<std::ptrdiff_t>(kept));
    std::copy(whiteWeights.begin(), whiteWeights.end(), layout.weights.begin() + static_cast<std::ptrdiff_t>(w * kept));
    layout.white = whiteOffsets.size();
}

// Windows from the run's first pixel on; one that would reach past the box starts `width` pixels before
// its edge instead. The weights of the pixels outside the row's ring are masked to zero, four at once (the
// width SSE2 compares in one instruction).
void RingGeometry::LayOutWindows(Layout& layout, int row, int begin, int end, const int32_t* rowWeights) {
    using Four = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));
    static_assert(kRingWidths[0] % 4 == 0 && kRingWidths[1] % 4 == 0);
    const Row& r = rows_[row];
    const int width = layout.width;
    for (int at = begin; at < end; at += width) {
        const int column = std::min(at, maxColumn_ + 1 - width);
        int32_t weights[kRingWidths[1]];
        Four round{};
        for (int i = 0; i < width; i += 4) {
            const Four columns = Four{0, 1, 2, 3} + (column + i);
            Four four;
            std::memcpy(&four, rowWeights + column + i, sizeof four);
            four &= ((columns > r.begin - 1) & (r.interiorBegin > columns)) |
                    ((columns > r.interiorEnd - 1) & (r.end > columns));
            round |= ((four & (kRoundWeight - 1)) == 0) & (four != 0);
            std::memcpy(weights + i, &four, sizeof four);
        }
        AddWindow(layout, At(row, column), weights, (round[0] | round[1] | round[2] | round[3]) != 0);
    }
}

}  // namespace setupctrls
