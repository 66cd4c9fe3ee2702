// RingGeometry: the part of a highlight marker that depends on the marker's size only: which pixels of
// the box lie inside the inscribed ellipse, which of them form the ring, and each ring pixel's weight.
// The three markers of a highlight share one.
#pragma once

#include <vector>

namespace setupctrls {

class RingGeometry {
public:
    // The weight of every interior pixel.
    static constexpr float kInteriorWeight = 0.16f;

    // The pixels of one row strictly inside the ellipse, columns [begin, end): the interior
    // [interiorBegin, interiorEnd) and the ring on either side of it. A row without interior has
    // interiorBegin = interiorEnd = end, so all its inside pixels are in the left part of the ring.
    struct Row {
        int begin = 0, interiorBegin = 0, interiorEnd = 0, end = 0;
        int firstWeight = 0;  // index of the row's first ring weight
        int LeftRing() const { return interiorBegin - begin; }
        int RightRing() const { return end - interiorEnd; }
    };

    // The box of columns 0..maxColumn and rows 0..maxRow. With a largest index below 1 no pixel is inside
    // (the scale factor 2 / largest index would divide by zero) and Rows() is empty.
    RingGeometry(int maxColumn, int maxRow);

    int MaxColumn() const { return maxColumn_; }
    int MaxRow() const { return maxRow_; }
    const std::vector<Row>& Rows() const { return rows_; }
    // The weights of a row's ring pixels from left to right, the left part then the right part.
    const float* RingWeights(const Row& row) const { return weights_.data() + row.firstWeight; }
    int WidestRing() const { return widestRing_; }
    int WidestInterior() const { return widestInterior_; }

private:
    int maxColumn_, maxRow_;
    std::vector<Row> rows_;
    std::vector<float> weights_;
    int widestRing_ = 0, widestInterior_ = 0;
};

}  // namespace setupctrls
