#include "ui/changed_area.h"

#include <algorithm>
#include <cstdlib>

#include "document/document.h"
#include "document/movie_reach.h"

namespace nubiro {

namespace {

constexpr double SmoothingMargin = 2.0;  // pixels that anti-aliasing reaches past a pen

// The widest pen the style number has on either side of the step.
int PenWidth(const DocumentStep& step, std::int32_t style) {
    const std::int32_t index = style - 1;
    if (index < 0 || index > MaxStyleIndex) return 1;
    int width = StyleWidth[static_cast<std::size_t>(index)];
    const std::int32_t noted = index - step.FirstStyle;
    if (noted >= 0 && noted < static_cast<std::int32_t>(step.Styles.size())) {
        width = std::max<int>(width, step.Styles[static_cast<std::size_t>(noted)].Width);
    }
    return std::max(width, 1);
}

// Where the movie draws the segment: its ends as the writer clamps them.
QRectF SegmentArea(const DocumentStep& step, const Segment& segment) {
    const Segment drawn = ClampedSegment(segment);
    const double x = drawn.X;
    const double y = drawn.Y;
    const double dx = drawn.DX;
    const double dy = drawn.DY;
    const double reach = PenWidth(step, segment.Style) / 2.0 + SmoothingMargin;
    return QRectF(QPointF(std::min(x, x + dx), std::min(y, y + dy)) / TwipsPerPixel,
                  QPointF(std::max(x, x + dx), std::max(y, y + dy)) / TwipsPerPixel)
        .adjusted(-reach, -reach, reach, reach);
}

}  // namespace

std::optional<QRectF> ChangedArea(const DocumentStep& step) {
    if (step.Drawing || step.CanvasWidth != CanvasWidth || step.CanvasHeight != CanvasHeight) {
        return std::nullopt;
    }
    QRectF area;
    // Entries past a side's segment count are not in its movie.
    for (std::size_t i = 0; i < step.Segments.size(); ++i) {
        const std::int32_t k = step.FirstSegment + static_cast<std::int32_t>(i);
        if (k < step.SegmentCount) area |= SegmentArea(step, step.Segments[i]);
        if (k < SegmentCount) area |= SegmentArea(step, Segments[static_cast<std::size_t>(k)]);
    }
    for (const std::int32_t k : step.Erased) {
        if (k > 0 && k <= MaxSegmentIndex)
            area |= SegmentArea(step, Segments[static_cast<std::size_t>(k)]);
    }
    return area;
}

std::optional<QRectF> UnitedArea(const std::optional<QRectF>& a, const std::optional<QRectF>& b) {
    if (!a || !b) return std::nullopt;
    return *a | *b;
}

}  // namespace nubiro
