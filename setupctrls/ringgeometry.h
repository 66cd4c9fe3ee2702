// RingGeometry: the part of a highlight marker that depends on the marker's size only: which pixels of
// the box lie inside the inscribed ellipse, which of them form the ring, and each ring pixel's weight;
// and all of it laid out in stretches of a fixed length, for loops that run without branching row by
// row, with the ring's weights times each strength the markers blend with. The three markers of a
// highlight share one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace setupctrls {

class RingGeometry {
public:
    // The weight of every interior pixel.
    static constexpr float kInteriorWeight = 0.16f;
    // A ring weight w = 1 - 8·|r - 0.875| for r from 0.77 to 1 is a whole multiple of 2^-21: the weights
    // are kept as whole numbers of these units, exactly.
    static constexpr int32_t kWeightUnits = 1 << 21;
    // The lengths of the stretches.
    static constexpr int kWindow = 8, kLongWindow = 2 * kWindow;
    // The weights that are whole multiples of this (but 0) are told apart (RingWindows).
    static constexpr int32_t kRoundWeight = 1 << 12;

    // The pixels of one row strictly inside the ellipse, columns [begin, end): the interior
    // [interiorBegin, interiorEnd) and the ring on either side of it. A row without interior has
    // interiorBegin = interiorEnd = end, so all its inside pixels are in the left part of the ring.
    struct Row {
        int begin = 0, interiorBegin = 0, interiorEnd = 0, end = 0;
        int LeftRing() const { return interiorBegin - begin; }
        int RightRing() const { return end - interiorEnd; }
    };

    // A pixel of the box by its offset from the box's first pixel, rows following one another without gap
    // (in a bitmap as wide as the box).
    using Offset = uint32_t;
    // Fewer than kWindow pixels of a row.
    struct ShortRun {
        Offset offset = 0;
        int count = 0;
    };
    // The ring's windows are as wide as a blend's registers hold pixels: 4 or 8.
    static constexpr int kRingWidths[] = {4, 8};
    // `width` pixels of a row from each offset on, over the ring, with a weight for each: each ring
    // pixel's own, zero for the other pixels. Every ring pixel lies in a window at least; windows may
    // overlap, and the pixels they share have the same weights in each. A box narrower than kWindow has
    // none. The weights are times a strength of K/8 for a whole K from 0 to 8, A = W·K, as the blend
    // multiplies them: -A, as high·2^16 + low, with low read as signed, and each half in both 16-bit
    // halves of a word, where the blend multiplies a pixel's components; for each window `width` words of
    // the lows, then `width` of the highs, in the order of its pixels. The hot marker's are
    // min(W, 2^21 - W)·2K. For the hot marker, `white` has `width` words for each window, all ones where
    // the pixel turns white (else it is null); for the windows with round weights, `ties` has `width`
    // words for each, 0x00010101 where the pixel's A is a multiple of 2^16 but 0, the only ones whose
    // blend can land on an exact half (else it is null).
    struct Windows {
        const Offset* offsets;
        const uint32_t* weights;
        const uint32_t* white;
        const uint32_t* ties;
        std::size_t count;
    };

    // The box of columns 0..maxColumn and rows 0..maxRow. With a largest index below 1 no pixel is inside
    // (the scale factor 2 / largest index would divide by zero) and Rows() is empty. A box of 2^32 pixels
    // or more is refused with std::length_error.
    RingGeometry(int maxColumn, int maxRow);

    int MaxColumn() const { return maxColumn_; }
    int MaxRow() const { return maxRow_; }
    const std::vector<Row>& Rows() const { return rows_; }
    // The weight of the ring pixel in the given row and column.
    int32_t RingWeightAt(int row, int column) const;

    // Whether the box is at least kWindow wide, when the stretches below are laid out.
    bool LaidOutInWindows() const { return maxColumn_ >= kWindow - 1 && !rows_.empty(); }
    // kLongWindow and kWindow pixels from each offset on, covering the pixels outside the ellipse; they
    // may reach into it, and from the end of a row into the next.
    const std::vector<Offset>& LongOuterParts() const { return longOuterParts_; }
    const std::vector<Offset>& OuterParts() const { return outerParts_; }
    // The hot marker's windows whose pixels all turn white: the picture does not change what they blend
    // to, so here they are blended, as many pixels a window as the windows are wide.
    struct WhiteWindows {
        const Offset* offsets;
        const uint32_t* pixels;
        std::size_t count;
    };
    // The ring's windows of one width for one look: those with no weight that is a whole multiple of
    // kRoundWeight but 0, those with such weights, and for the hot marker, those of the first kind that
    // turn white, which the first then leave out.
    struct RingWindows {
        Windows withoutRoundWeights, withRoundWeights;
        WhiteWindows turningWhite;
    };
    // The windows of `width` (one of kRingWidths) for a strength of `eighths`/8 (from 0 to 8), the marker's
    // kind and, for the hot marker, its colour as a pixel. Their scaled weights are worked out at the first
    // call for each width, strength and kind and kept for the next, the white windows' pixels for the last
    // colour: a highlight renders the same three looks again and again. So a geometry is for one thread at
    // a time, as the painting is.
    RingWindows WindowsFor(int width, int32_t eighths, bool hot, uint32_t colour) const;
    // The interior, each row's part in stretches of kLongWindow pixels while it has that many left, the
    // rest in stretches of kWindow (the last moved back to end at the part's end, so they may overlap),
    // and a part shorter than kWindow as a short run.
    const std::vector<Offset>& LongInteriorParts() const { return longInteriorParts_; }
    const std::vector<Offset>& InteriorParts() const { return interiorParts_; }
    const std::vector<ShortRun>& ShortInteriorRuns() const { return shortInteriorRuns_; }

private:
    float YY(int row) const;  // y² of a row
    void LayOutInterior();
    void LayOutOuterParts();
    void LayOutRing();
    Offset At(int row, int column) const;
    // The ring's windows of one width: those without round weights from the front, the `white` of them
    // that turn white last among them, and the others from the back, with `width` weights each.
    struct Layout {
        int width;
        std::vector<Offset> offsets;
        std::vector<int32_t> weights;
        std::size_t withoutRound = 0, withRound = 0, white = 0;
    };
    const Layout& LayoutOf(int width) const;
    // The layout's weights scaled for one strength and kind. Kept apart from the look-ups that find them,
    // which run at every marker.
    struct Scaled {
        Scaled(const Layout& layout, int32_t eighths, bool hot);
        // The hot marker's white windows blended with `colour` (a pixel).
        void BlendWhite(const Layout& layout, int32_t eighths, uint32_t colour);

        std::vector<uint32_t> weights;      // by window, as the layout's offsets
        std::vector<uint32_t> white, ties;  // ties for the windows with round weights only
        std::vector<uint32_t> whitePixels;  // the hot marker's, for the windows that turn white
        uint32_t whiteColour = 0;           // the colour they are blended with
    };
    Scaled& ScaledFor(int width, int32_t eighths, bool hot) const;
    // A window with its weights into its part of the layout's lists.
    static void AddWindow(Layout& layout, Offset offset, const int32_t* weights, bool round);
    void LayOutWindows(Layout& layout, int row, int begin, int end, const int32_t* rowWeights);
    static void MoveWhiteWindowsLast(Layout& layout);

    int maxColumn_, maxRow_;
    float sy_ = 0;           // the scale from rows to y
    std::vector<float> xx_;  // x² of each column
    std::vector<Row> rows_;
    std::vector<Offset> longOuterParts_, outerParts_, longInteriorParts_, interiorParts_;
    std::vector<ShortRun> shortInteriorRuns_;
    Layout layouts_[std::size(kRingWidths)] = {{kRingWidths[0], {}, {}}, {kRingWidths[1], {}, {}}};
    // By width, strength in eighths and kind, found at once as the blend asks for each marker; each on
    // the heap, so that what a caller holds stays where it is.
    mutable std::unique_ptr<Scaled> scaled_[std::size(kRingWidths)][8 + 1][2];
};

}  // namespace setupctrls
