// RingGeometry: the part of a highlight marker that depends on the marker's size only: which pixels of
// the box lie inside the inscribed ellipse, which of them form the ring, and each ring pixel's weight.
// The three markers of a highlight share one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace setupctrls {

class RingGeometry {
public:
    // The weight of every interior pixel.
    static constexpr float kInteriorWeight = 0.16f;
    // A ring weight w = 1 - 8·|r - 0.875| for r from 0.77 to 1 is a whole multiple of 2^-21: the weights
    // are kept as whole numbers of these units, exactly.
    static constexpr int32_t kWeightUnits = 1 << 21;
    // The ring is also laid out in windows of this many pixels of one row, for loops of a fixed length.
    static constexpr int kWindow = 8;

    // The pixels of one row strictly inside the ellipse, columns [begin, end): the interior
    // [interiorBegin, interiorEnd) and the ring on either side of it. A row without interior has
    // interiorBegin = interiorEnd = end, so all its inside pixels are in the left part of the ring.
    struct Row {
        int begin = 0, interiorBegin = 0, interiorEnd = 0, end = 0;
        int firstWindow = 0, endWindow = 0;  // the row's windows, in Windows()
        int LeftRing() const { return interiorBegin - begin; }
        int RightRing() const { return end - interiorEnd; }
    };

    // kWindow pixels of a row from `column` on; their weights are WindowWeights(index), zero for the
    // pixels that are not ring pixels or belong to another window. Every ring pixel belongs to one window.
    struct Window {
        int column = 0;
    };

    // The box of columns 0..maxColumn and rows 0..maxRow. With a largest index below 1 no pixel is inside
    // (the scale factor 2 / largest index would divide by zero) and Rows() is empty. A box narrower than
    // kWindow has no windows.
    RingGeometry(int maxColumn, int maxRow);

    int MaxColumn() const { return maxColumn_; }
    int MaxRow() const { return maxRow_; }
    const std::vector<Row>& Rows() const { return rows_; }
    // The weight of the ring pixel in the given row and column.
    int32_t RingWeightAt(int row, int column) const;
    const std::vector<Window>& Windows() const { return windows_; }
    const int32_t* WindowWeights(std::size_t window) const { return windowWeights_.data() + kWindow * window; }

private:
    float YY(int row) const;  // y² of a row
    void LayOutWindows(int begin, int end, const int32_t* rowWeights);
    void CopyWindows(int first, int end);  // windows [first, end) again

    int maxColumn_, maxRow_;
    float sy_ = 0;            // the scale from rows to y
    std::vector<float> xx_;   // x² of each column
    std::vector<Row> rows_;
    std::vector<Window> windows_;
    std::vector<int32_t> windowWeights_;
};

}  // namespace setupctrls
