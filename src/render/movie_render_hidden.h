// What the runs above a line rasteriser's run hide in its band of rows: the pixels an opaque run
// over it covers wholly. The strokes of the runs under it pass over those pixels, which keep the
// level 255 in the coverage a run starts from, so that nothing under them is laid on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/movie_render_coverage.h"

namespace nubiro {

// Rows of a band (from 0) and columns of pixels; empty when top > bottom.
struct PixelBox {
    int top = 0, bottom = -1, left = 0, right = -1;
    bool Empty() const { return top > bottom; }
};

// Invariants, between any two calls:
// - levels() is 0 outside box() and, inside it, 255 for a hidden pixel and 0 for any other;
// - box() is empty exactly when nothing is hidden; its columns are whole groups;
// - a group's bit in the columns is set only when the group is hidden in every row of the band;
// - while something is hidden, each row's span is a run of whole groups hidden in that row.
class HiddenPixels {
  public:
    // For bands of rows rows of stride bytes, whose first width pixels are in the picture; nothing
    // hidden.
    void Resize(int rows, std::size_t stride, int width);

    // Unhides everything, clearing coverage (the band's, of the same stride) where it was hidden.
    void Clear(std::uint8_t* coverage);

    // Hides, in the rows and whole groups of columns that box reaches, the pixels that an opaque
    // run's levels (and insides, from a row's start, when not null) cover wholly, and starts
    // coverage from them there; the rest stays unhidden. Whether every pixel of the band is.
    // Nothing may be hidden before.
    bool HideUnder(const std::uint8_t* levels, const std::int32_t* insides, PixelBox box,
                   std::uint8_t* coverage);

    bool Any() const { return !box_.Empty(); }
    const PixelBox& Box() const { return box_; }
    // 255 where hidden, 0 elsewhere: the levels a run's coverage starts from.
    const std::uint8_t* Levels() const { return levels_.data(); }

    // Whether the pixels first to last of the row (from 0) are hidden, found from the row's
    // longest run of hidden groups.
    bool RowHides(int row, int first, int last) const {
        if (!Any()) return false;
        const RowSpan span = rows_[static_cast<std::size_t>(row)];
        return span.first <= first && last <= span.last;
    }

    // Whether every row of the band hides every group that columns left to right reach.
    bool ColumnsHidden(int left, int right) const;

  private:
    // Hides the row's pixels of the groups from firstGroup to endGroup - 1 and notes which
    // groups are hidden; whether all of them are.
    bool HideRow(int row, const std::uint8_t* levels, const std::int32_t* insides, int firstGroup,
                 int endGroup);

    std::size_t stride_ = 0;
    int width_ = 0;
    std::vector<std::uint8_t> levels_;
    std::vector<std::uint64_t> columns_;  // a bit for each group of pixels
    std::vector<RowSpan> rows_;           // each row's longest run of hidden groups
    PixelBox box_;
};

}  // namespace nubiro
