#include "setupctrls/ringgeometry.h"

#include <algorithm>
#include <cmath>

namespace setupctrls {

namespace {

// e = x² + y² against the ellipse and against the ring's inner edge 0.77², the latter compared with the
// nearest extended value to 0.5929.
bool Inside(float e) { return e < 1.0f; }
bool InInterior(float e) { return static_cast<long double>(e) < 0.5929L; }

// Rises from 0.16 at r = 0.77 to 1 at r = 0.875 and falls to 0 at r = 1. Every intermediate is a float.
float RingWeight(float e) { return 1.0f - 8.0f * std::fabs(std::sqrt(e) - 0.875f); }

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
        const int ring = row.LeftRing() + row.RightRing();
        weights += ring;
        widestRing_ = std::max(widestRing_, ring);
        widestInterior_ = std::max(widestInterior_, row.interiorEnd - row.interiorBegin);
    }

    weights_.resize(weights);
    for (int j = 0; j <= maxRow; ++j) {
        const Row& row = rows_[j];
        const float y = static_cast<float>(j) * sy - 1.0f;
        const float yy = y * y;
        float* left = weights_.data() + row.firstWeight;
        float* right = left + row.LeftRing();
        for (int i = row.begin; i < row.interiorBegin; ++i) left[i - row.begin] = RingWeight(xx[i] + yy);
        for (int i = row.interiorEnd; i < row.end; ++i) right[i - row.interiorEnd] = RingWeight(xx[i] + yy);
    }
}

}  // namespace setupctrls
