#include "ui/freehand_tool.h"

#include <algorithm>
#include <cmath>

#include "document/document.h"
#include "document/stroke.h"
#include "swf/movie_writer.h"

namespace nubiro {

void FreehandTool::Begin(const CanvasSample& at, const Pen& pen) {
    pen_ = pen;
    last_ = at.At;
    lastLine_ = at.At;
    steady_.Start(at.At, StringPixelsPerLevel * pen.Steadiness);
    runWidth_ = RunWidthFor(WidthAt(at));
    StartStrokePoints(last_.x(), last_.y());
    Feedback().StartLine(last_, runWidth_, pen_.Color);
}

// The pen's width times the pressure, rounded, at least a pixel; the mouse's is the pen's.
int FreehandTool::WidthAt(const CanvasSample& at) const {
    if (!pen_.Pressure || !at.Pressure) return pen_.Width;
    return std::max(1, static_cast<int>(std::lround(pen_.Width * *at.Pressure)));
}

// A width whose style the table has no room for is drawn at the pen's width. The style itself
// is added only once a segment takes it.
int FreehandTool::RunWidthFor(int width) const {
    if (width == pen_.Width || StyleTop < MaxStyleIndex) return width;
    for (std::int32_t i = 0; i <= StyleTop; ++i) {
        if (StyleWidth[i] == width && StyleColor[i] == pen_.Color) return width;
    }
    return pen_.Width;
}

// The run's style, or the pen's should the table have filled meanwhile.
bool FreehandTool::StyleRun() const {
    return FindOrAddStyle(runWidth_, pen_.Color) || FindOrAddStyle(pen_.Width, pen_.Color);
}

void FreehandTool::Move(const CanvasSample& at) {
    if (at.OffCanvas) return;
    last_ = at.At;
    QPointF point = at.At;
    if (pen_.Steadiness > 0) {
        if (!steady_.Follow(at.At)) return;
        point = {PointOnGrid(steady_.Point().x()), PointOnGrid(steady_.Point().y())};
    }
    const int width = RunWidthFor(WidthAt(at));
    if (width != runWidth_) ChangeWidth(width, lastLine_);
    if (!RecordMove(point.x(), point.y(), static_cast<std::int16_t>(pen_.Roughness))) return;
    lastLine_ = point;
    Feedback().ExtendLine(point);
    if (StrokePointsFull()) ContinueLongStroke();
}

// The pieces so far keep their width; the line goes on from its last point in the new one.
void FreehandTool::ChangeWidth(int width, QPointF from) {
    if (PointCount > 1) {
        ComputeScale(CanvasWidth, CanvasHeight);
        if (StyleRun()) FlushStrokePoints();
    }
    runWidth_ = width;
    Feedback().StartLine(from, width, pen_.Color);
}

// The points so far become segments and the stroke goes on from its last point. When a table is
// full nothing is stored; the point table then stays full and the release reports it.
void FreehandTool::ContinueLongStroke() {
    ComputeScale(CanvasWidth, CanvasHeight);
    if (StyleRun()) FlushStrokePoints();
}

// The line catches up with the pointer: the stroke ends where the button came up.
StrokeProblem FreehandTool::End(const CanvasSample& at) {
    const QPointF end = at.OffCanvas ? last_ : at.At;
    if (!StyleRun()) return StrokeProblem::StylesFull;
    if (!AppendStroke(end.x(), end.y())) return StrokeProblem::SegmentsFull;
    return StrokeProblem::None;
}

void FreehandTool::Cancel() { Feedback().DropLine(); }

}  // namespace nubiro
