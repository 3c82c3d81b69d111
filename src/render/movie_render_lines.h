// Lines drawn straight into one band of rows of an RGB32 picture. Each run of one line style is
// the union of its round-capped strokes: a pixel that one stroke covers in part takes the ramp
// across that stroke's edge; one that several strokes cover in part takes the share of its four
// sample points that any of them covers, when more than the largest ramp. The run is then laid over
// the picture in one pass, so that strokes meeting at a joint or crossing do not darken one
// another. A stroke's inside is recorded as a span per row, so its cost follows the rows it crosses
// and the pixels along its outline, not its area.
#pragma once

#include <QRgb>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/movie_render_coverage.h"
#include "render/movie_render_hidden.h"
#include "render/movie_render_plan.h"
#include "render/movie_render_stroke.h"
#include "render/movie_render_union.h"

namespace nubiro {

class LineRaster {
  public:
    // For a picture width pixels wide whose row r starts at pixels + r · bytesPerLine.
    LineRaster(std::uint8_t* pixels, std::size_t bytesPerLine, int width);

    // Draws from now on into another picture of the same width.
    void Retarget(std::uint8_t* pixels, std::size_t bytesPerLine) {
        pixels_ = pixels;
        bytesPerLine_ = bytesPerLine;
    }

    // Draws rows top to bottom - 1 from here on, nothing hidden. Kept from band to band, the
    // rasteriser's buffers are made once.
    void StartBand(int top, int bottom);
    // Draws over's rows from here on, the pixels that over's run, begun and not yet ended, covers
    // wholly taken as covered by every run this one draws: they are hidden under it, so this
    // one's strokes pass over them. Whether every pixel of the band is hidden.
    bool StartBandUnder(const LineRaster& over);

    void BeginRun(const LineRun& run);
    void AddStroke(const PlannedStroke& stroke);
    void CoverAll();  // every pixel of the band
    void EndRun();

  private:
    // Sets the band's rows and an empty box; false when the buffers already had their size, and
    // so the contents a run leaves.
    bool Resize(int top, int bottom);
    void CoverThin(const PlannedStroke& stroke, int top, int bottom, CoverageMarks& marks);
    void CoverWide(const PlannedStroke& stroke, int top, int bottom, CoverageMarks& marks);
    // Notes the pixels of the row a wide stroke covers wholly as an inside, and keeps the run's
    // wholly covered span of the row.
    void AddInside(int row, RowSpan inside);
    // Whether pixels first to last of the row stay as they are whatever a stroke adds: wholly
    // covered by the run's own strokes, or hidden by a run above.
    bool RowPassedOver(int row, int first, int last) const {
        const auto r = static_cast<std::size_t>(row - bandTop_);
        const RowSpan covered = runCovered_[r];
        if (covered.first <= first && last <= covered.last) return true;
        return hidden_.RowHides(row - bandTop_, first, last);
    }
    // Whether every row from top to bottom is passed over for a wide stroke whose pixels lie in
    // columns left to right, as nearly all are where pens pile up.
    bool RowsPassedOver(int top, int bottom, int left, int right) const;
    // Lays the run's colour over the row's pixels it touched, leaving its buffers clean.
    void LayRow(int row, QRgb colour);
    std::uint8_t* Line(int row);  // the row's coverage
    // Widens the box of pixels the run has touched in the band, which its end lays on.
    void Touch(int top, int bottom, int first, int last) {
        left_ = std::min(left_, first);
        right_ = std::max(right_, last);
        top_ = std::min(top_, top);
        bottom_ = std::max(bottom_, bottom);
    }

    std::uint8_t* pixels_;
    std::size_t bytesPerLine_;
    int width_;
    int bandTop_ = 0;
    int bandBottom_ = 0;
    MarkingKernel coverBox_ = FastestKernels().markingKernel;
    MarkingSpansKernel coverSpans_ = FastestKernels().markingSpans;
    std::size_t stride_;                  // coverage bytes a row, with room for a whole group
    std::vector<std::uint8_t> coverage_;  // of the run's outlines, 0 to 255 a pixel
    CoverageUnion union_;                 // of the run's strokes, over coverage_
    // What the runs above hide; the coverage starts from its levels in every run.
    HiddenPixels hidden_;
    // For each row of the band, pixels the run's own wide strokes cover wholly, as one span.
    std::vector<RowSpan> runCovered_;
    // Where the insides of the run's strokes start (+1) and end (-1 the pixel after) in each
    // row: a pixel with a positive sum from the row's start is wholly covered.
    std::vector<std::int32_t> insides_;
    std::vector<RowSpan> spans_;  // a thin stroke's pixels in each row
    WideStrokeRows wide_;         // the rows of the wide stroke being added
    bool hasInsides_ = false;     // the run has put an inside in some row
    int top_ = 0;
    int bottom_ = -1;
    int left_ = 0;
    int right_ = -1;
    QRgb colour_ = 0;
    int alpha_ = 255;
    double reach_ = 0;
};

}  // namespace nubiro
