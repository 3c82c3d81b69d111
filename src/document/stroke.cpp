#include "document/stroke.h"

#include <algorithm>
#include <cmath>

#include "document/document.h"
#include "document/history.h"
#include "document/line_walk.h"
#include "document/rounding.h"
#include "document/session.h"

namespace nubiro {

namespace {

std::int32_t ClampToReach(std::int32_t pixel) {
    return std::clamp(pixel, -MaxPointerReach, MaxPointerReach);
}

StrokePoint RoundedPoint(double x, double y) {
    return {ClampToReach(RoundHalfEven(x)), ClampToReach(RoundHalfEven(y))};
}

bool SamePoint(const StrokePoint& a, const StrokePoint& b) { return a.X == b.X && a.Y == b.Y; }

std::int32_t FloorToInt32(double value) {
    return RoundHalfEven(std::floor(value));  // already whole: only the saturation applies
}

// Segments needed for points 0..last.
std::int32_t SegmentsNeeded(std::int32_t last) {
    std::int32_t needed = 0;
    for (std::int32_t k = 0; k < last; ++k) {
        if (!SamePoint(StrokePoints[k], StrokePoints[k + 1])) ++needed;
    }
    return needed;
}

void AppendSegment(const StrokePoint& from, const StrokePoint& to) {
    Segment segment;
    segment.X = RoundHalfEven(from.X * ScaleX);
    segment.Y = RoundHalfEven(from.Y * ScaleY);
    segment.DX = FloorToInt32(to.X * ScaleX - segment.X);
    segment.DY = FloorToInt32(to.Y * ScaleY - segment.Y);
    segment.Style = CurrentStyle;
    NoteSegmentWrite(SegmentCount);
    Segments[SegmentCount] = segment;
    WalkLine(from.X, from.Y, to.X, to.Y,
             [](std::int32_t px, std::int32_t py) { MarkOwner(px, py, SegmentCount); });
    ++SegmentCount;
}

// Points 0..last become segments, or nothing when they do not all fit.
bool AppendPoints(std::int32_t last) {
    if (SegmentsNeeded(last) > MaxSegmentIndex + 1 - SegmentCount) return false;
    for (std::int32_t k = 0; k < last; ++k) {
        if (!SamePoint(StrokePoints[k], StrokePoints[k + 1])) {
            AppendSegment(StrokePoints[k], StrokePoints[k + 1]);
        }
    }
    return true;
}

bool InOwnerMap(double x, double y) {
    return x >= 0 && y >= 0 && x <= MaxOwnerCoord && y <= MaxOwnerCoord;
}

}  // namespace

void StartStrokePoints(std::int32_t x, std::int32_t y) {
    StrokePoints.fill(StrokePoint{});
    StrokePoints[0] = {ClampToReach(x), ClampToReach(y)};
    PointCount = 1;
}

bool RecordMove(double x, double y, std::int16_t roughness) {
    bool recorded = false;
    if (MoveCounter > roughness && PointCount < MaxStrokePoint) {
        MoveCounter = 0;
        StrokePoints[PointCount] = RoundedPoint(x, y);
        ++PointCount;
        recorded = true;
    }
    ++MoveCounter;
    return recorded;
}

bool StrokePointsFull() { return PointCount >= MaxStrokePoint; }

bool FindOrAddStyle(std::int32_t width, std::int32_t colour) {
    bool found = false;
    const std::int32_t top = StyleTop;
    for (std::int32_t i = 0; i <= top; ++i) {
        if (StyleWidth[i] == width && StyleColor[i] == colour) {
            CurrentStyle = i + 1;
            found = true;
        }
    }
    if (found) return true;
    if (StyleTop >= MaxStyleIndex) return false;
    NoteStyleWrite(StyleTop + 1);
    ++StyleTop;
    StyleWidth[StyleTop] = static_cast<std::uint8_t>(width);
    StyleColor[StyleTop] = colour;
    CurrentStyle = StyleTop + 1;
    return true;
}

bool AppendStroke(double x, double y) {
    StrokePoints[PointCount] = RoundedPoint(x, y);
    return AppendPoints(PointCount);
}

bool FlushStrokePoints() {
    const std::int32_t last = PointCount - 1;
    if (!AppendPoints(last)) return false;
    const StrokePoint resume = StrokePoints[last];
    StartStrokePoints(resume.X, resume.Y);
    return true;
}

void MarkOwner(std::int32_t x, std::int32_t y, std::int32_t segment) {
    if (!InOwnerMap(x, y)) return;
    NoteOwnerWrite(x, y);
    OwnerMap[x][y] = segment;
}

void EraseAt(double x, double y) {
    for (int i = 0; i < EraserReach; ++i) {
        for (int j = 0; j < EraserReach; ++j) {
            const std::int32_t cx = RoundHalfEven(x + i);
            const std::int32_t cy = RoundHalfEven(y + j);
            if (!InOwnerMap(cx, cy)) continue;
            const std::int32_t owner = OwnerMap[cx][cy];
            if (owner < 0 || owner > MaxSegmentIndex || Erased[owner]) continue;
            NoteErased(owner);
            Erased[owner] = true;
        }
    }
}

}  // namespace nubiro
