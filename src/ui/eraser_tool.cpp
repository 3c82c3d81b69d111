/*
 * Turns pointer samples into erasing points, straight from the pointer without steadying,
 * otherwise along a path that lags it until a release on the canvas closes the gap.
 */
#include "ui/eraser_tool.h"

#include <cmath>

#include "document/stroke.h"

namespace nubiro {

void EraserTool::Begin(const CanvasSample& at, const Pen& pen) {
    // Move and End are given no pen and read this copy.
    pen_ = pen;
    steady_.Start(at.At, StringPixelsPerLevel * pen.Steadiness);
    StartStrokePoints(at.At.x(), at.At.y());
}

void EraserTool::Move(const CanvasSample& at) {
    if (at.OffCanvas) return;
    if (pen_.Steadiness == 0) {
        EraseAt(at.At.x(), at.At.y());
    } else if (steady_.Follow(at.At)) {
        EraseAt(steady_.Point().x(), steady_.Point().y());
    }
}

// A steadied path catches up with the pointer, erasing on the way a pixel at a time.
StrokeProblem EraserTool::End(const CanvasSample& at) {
    if (pen_.Steadiness > 0 && !at.OffCanvas) {
        const QPointF from = steady_.Point();
        const QPointF way = at.At - from;
        // Rounded up, so points lie at most a pixel apart: a way of (3, 4) takes 5 steps, and (0,
        // 0) none, which skips the division.
        const int steps = static_cast<int>(std::ceil(std::hypot(way.x(), way.y())));
        for (int k = 1; k <= steps; ++k) {
            const QPointF point = from + way * (static_cast<double>(k) / steps);
            EraseAt(point.x(), point.y());
        }
    }
    FindOrAddStyle(pen_.Width, pen_.Color);
    return StrokeProblem::None;
}

}  // namespace nubiro
