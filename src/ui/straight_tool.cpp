/*
 * Draws one line per press: Begin puts the first point in StrokePoints and shows the band, Move
 * tracks the end in last_, and End alone adds the style and segment.
 */
#include "ui/straight_tool.h"

#include "document/document.h"
#include "document/line_snap.h"
#include "document/stroke.h"

namespace nubiro {

void StraightTool::Begin(const CanvasSample& at, const Pen& pen) {
    pen_ = pen;
    last_ = at.At;
    StartStrokePoints(last_.x(), last_.y());
    Feedback().ShowBand(last_, pen_.Width, pen_.Color);
}

// The snapped end stays on the pointer's grid, as the pointer's own points do.
QPointF StraightTool::EndAt(const CanvasSample& at) const {
    if (!at.Modifiers.testFlag(Qt::ShiftModifier)) return at.At;
    const SnappedPoint end =
        SnapToEighthTurns(StrokePoints[0].X, StrokePoints[0].Y, at.At.x(), at.At.y());
    return {PointOnGrid(end.x), PointOnGrid(end.y)};
}

void StraightTool::Move(const CanvasSample& at) {
    if (at.OffCanvas) return;
    last_ = EndAt(at);
    Feedback().MoveBandEnd(last_);
}

StrokeProblem StraightTool::End(const CanvasSample& at) {
    // A release off the canvas reuses last_, already snapped if Shift was held at that move.
    const QPointF end = at.OffCanvas ? last_ : EndAt(at);
    // AppendStroke is given no width or colour, so the style is settled first.
    if (!FindOrAddStyle(pen_.Width, pen_.Color)) return StrokeProblem::StylesFull;
    if (!AppendStroke(end.x(), end.y())) return StrokeProblem::SegmentsFull;
    Feedback().KeepLine({StrokePoints[0].X, StrokePoints[0].Y}, end, pen_.Width, pen_.Color);
    return StrokeProblem::None;
}

}  // namespace nubiro
