#include "setupctrls/ringgeometry.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace setupctrls {

namespace {

// e = x² + y² against the ellipse and against the ring's inner edge 0.77², the latter compared with the
// nearest extended value to 0.5929: a float e lies below that exactly when it lies below the least float
// above it.
constexpr float kInteriorLimit = static_cast<long double>(0.5929f) > 0.5929L
                                     ? 0.5929f
                                     : std::bit_cast<float>(std::bit_cast<uint32_t>(0.5929f) + 1);
bool Inside(float e) { return e < 1.0f; }
bool InInterior(float e) { return e < kInteriorLimit; }

// Rises from 0.16 at r = 0.77 to 1 at r = 0.875 and falls to 0 at r = 1, in units of 2^-21. Every
// intermediate is a float, and all of them are exact: r - 0.875 and its eightfold, then 1 less that.
int32_t RingWeight(float e) {
    return static_cast<int32_t>((1.0f - 8.0f * std::fabs(std::sqrt(e) - 0.875f)) * static_cast<float>(RingGeometry::kWeightUnits));
}

// The weights of `count` pixels of a row from `xx` on, into `weights`.
void WeighRun(const float* __restrict xx, float yy, int count, int32_t* __restrict weights) {
    for (int i = 0; i < count; ++i) weights[i] = RingWeight(xx[i] + yy);
}

// Along a row, e = xx[i] + yy does not rise up to the column `centre` where xx is least and does not fall
// after it: x grows with the column and rounding keeps order. So the columns passing a test "e below a
// limit" form one run around `centre`, whose ends move little from one row to the next; these walk an
// end from where it was on the previous row. `centre` itself must pass.
template <class Test>
int RunBegin(const std::vector<float>& xx, float yy, int centre, int from, Test test) {
    int i = from;
    while (i > 0 && test(xx[i - 1] + yy)) --i;
    while (i < centre && !test(xx[i] + yy)) ++i;
    return i;
}

template <class Test>
int RunEnd(const std::vector<float>& xx, float yy, int centre, int from, Test test) {
    const int columns = static_cast<int>(xx.size());
    int i = from;
    while (i < columns && test(xx[i] + yy)) ++i;
    while (i > centre + 1 && !test(xx[i - 1] + yy)) --i;
    return i;
}

}  // namespace

RingGeometry::RingGeometry(int maxColumn, int maxRow) : maxColumn_(maxColumn), maxRow_(maxRow) {
    if (maxColumn < 1 || maxRow < 1) return;
    const float sx = 2.0f / static_cast<float>(maxColumn);
    const float sy = 2.0f / static_cast<float>(maxRow);
    std::vector<float> xx(static_cast<size_t>(maxColumn) + 1);
    for (int i = 0; i <= maxColumn; ++i) {
        const float x = static_cast<float>(i) * sx - 1.0f;
        xx[i] = x * x;
    }
    const int centre = static_cast<int>(std::min_element(xx.begin(), xx.end()) - xx.begin());

    rows_.resize(static_cast<size_t>(maxRow) + 1);
    int begin = centre, end = centre + 1, interiorBegin = centre, interiorEnd = centre + 1;
    int weights = 0;
    for (int j = 0; j <= maxRow; ++j) {
        const float y = static_cast<float>(j) * sy - 1.0f;
        const float yy = y * y;
        Row& row = rows_[j];
        row.firstWeight = weights;
        if (!Inside(xx[centre] + yy)) continue;
        row.begin = begin = RunBegin(xx, yy, centre, begin, Inside);
        row.end = end = RunEnd(xx, yy, centre, end, Inside);
        if (InInterior(xx[centre] + yy)) {
            row.interiorBegin = interiorBegin = RunBegin(xx, yy, centre, interiorBegin, InInterior);
            row.interiorEnd = interiorEnd = RunEnd(xx, yy, centre, interiorEnd, InInterior);
        } else {
            row.interiorBegin = row.interiorEnd = row.end;
        }
        weights += row.LeftRing() + row.RightRing();
        widestInterior_ = std::max(widestInterior_, row.interiorEnd - row.interiorBegin);
    }

    weights_.resize(weights);
    if (maxColumn >= kWindow - 1) {
        // A run of n pixels takes at most n / kWindow + 1 windows.
        windows_.reserve(weights / kWindow + 2 * rows_.size());
        windowWeights_.reserve(kWindow * windows_.capacity());
    }
    for (int j = 0; j <= maxRow; ++j) {
        const Row& row = rows_[j];
        const float y = static_cast<float>(j) * sy - 1.0f;
        const float yy = y * y;
        int32_t* left = weights_.data() + row.firstWeight;
        int32_t* right = left + row.LeftRing();
        WeighRun(xx.data() + row.begin, yy, row.LeftRing(), left);
        WeighRun(xx.data() + row.interiorEnd, yy, row.RightRing(), right);
        if (maxColumn >= kWindow - 1) {
            LayOutWindows(j, row.begin, row.interiorBegin, left);
            LayOutWindows(j, row.interiorEnd, row.end, right);
        }
    }
}

// Windows from the run's first pixel on; one that would reach past the box starts kWindow pixels before
// its edge instead, and owns only the pixels no earlier window has.
void RingGeometry::LayOutWindows(int row, int begin, int end, const int32_t* weights) {
    for (int owned = begin; owned < end;) {
        const int column = std::min(owned, maxColumn_ + 1 - kWindow);
        windows_.push_back({row, column});
        windowWeights_.resize(windowWeights_.size() + kWindow, 0);
        int32_t* windowWeights = windowWeights_.data() + windowWeights_.size() - kWindow;
        const int last = std::min(end, column + kWindow);
        for (; owned < last; ++owned) windowWeights[owned - column] = weights[owned - begin];
    }
}

}  // namespace setupctrls
