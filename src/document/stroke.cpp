#include "document/stroke.h"

#include <algorithm>
#include <cmath>

#include "document/document.h"
#include "document/history.h"
#include "document/line_walk.h"
#include "document/movie_reach.h"
#include "document/rounding.h"
#include "document/segment_grid.h"
#include "document/session.h"

namespace nubiro {

namespace {

double ClampToReach(double pixel) {
    return std::clamp(pixel, -1.0 * MaxPointerReach, 1.0 * MaxPointerReach);
}

StrokePoint RoundedPoint(double x, double y) {
    return {ClampToReach(PointOnGrid(x)), ClampToReach(PointOnGrid(y))};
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

// A point's coordinate times the factor: the point is on whole twips, which are exact in a double
// where its pixels are not, so whole factors give whole products.
double Scaled(double pixel, double factor) {
    return RoundHalfEven(pixel * TwipsPerPixel) * factor / TwipsPerPixel;
}

void AppendSegment(const StrokePoint& from, const StrokePoint& to) {
    Segment segment;
    segment.X = RoundHalfEven(Scaled(from.X, ScaleX));
    segment.Y = RoundHalfEven(Scaled(from.Y, ScaleY));
    segment.DX = FloorToInt32(Scaled(to.X, ScaleX) - segment.X);
    segment.DY = FloorToInt32(Scaled(to.Y, ScaleY) - segment.Y);
    segment.Style = CurrentStyle;
    NoteSegmentWrite(SegmentCount);
    Segments[SegmentCount] = segment;
    WalkLine(RoundHalfEven(from.X), RoundHalfEven(from.Y), RoundHalfEven(to.X), RoundHalfEven(to.Y),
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

// How far the segment's centre line passes from the box, squared; 0 when it crosses the box.
// Apart from crossing, the nearest points are an end of the line or a corner of the box.
double SquaredDistanceToBox(const Segment& s, double left, double top, double right,
                            double bottom) {
    const double twips = TwipsPerPixel;
    const double x0 = s.X / twips;
    const double y0 = s.Y / twips;
    const double dx = s.DX / twips;
    const double dy = s.DY / twips;
    // The part of the line inside the box, cut edge by edge; a part left means they cross.
    double t0 = 0;
    double t1 = 1;
    const auto cut = [&](double p, double q) {  // keeps where p·t ≤ q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        if (p > 0) t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (cut(-dx, x0 - left) && cut(dx, right - x0) && cut(-dy, y0 - top) && cut(dy, bottom - y0)) {
        return 0;
    }
    const auto toBox = [&](double px, double py) {
        const double ax = std::max({left - px, 0.0, px - right});
        const double ay = std::max({top - py, 0.0, py - bottom});
        return ax * ax + ay * ay;
    };
    const double length = dx * dx + dy * dy;
    const auto toLine = [&](double px, double py) {
        const double t =
            length == 0 ? 0 : std::clamp(((px - x0) * dx + (py - y0) * dy) / length, 0.0, 1.0);
        const double ax = x0 + t * dx - px;
        const double ay = y0 + t * dy - py;
        return ax * ax + ay * ay;
    };
    return std::min({toBox(x0, y0), toBox(x0 + dx, y0 + dy), toLine(left, top), toLine(right, top),
                     toLine(left, bottom), toLine(right, bottom)});
}

bool InOwnerMap(double x, double y) {
    return x >= 0 && y >= 0 && x <= MaxOwnerCoord && y <= MaxOwnerCoord;
}

}  // namespace

// To the nearest point of the pointer's grid, then to the nearest twip: a whole pixel at 100 %,
// and whole twips in the segments at any grid.
double PointOnGrid(double pixel) {
    const double grid = std::max(PointGrid, 1);
    const double gridded = RoundHalfEven(pixel * grid) / grid;
    return RoundHalfEven(gridded * TwipsPerPixel) / double{TwipsPerPixel};
}

void StartStrokePoints(double x, double y) {
    StrokePoints.fill(StrokePoint{});
    StrokePoints[0] = RoundedPoint(x, y);
    PointCount = 1;
    InvalidateSegmentGrid();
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

bool LineMeetsBox(std::int32_t k, double left, double top, double right, double bottom) {
    const double half = HalfLineWidth(k);
    return SquaredDistanceToBox(ClampedSegment(Segments[k]), left, top, right, bottom) <=
           half * half;
}

void EraseAt(double x, double y) {
    const double left = PointOnGrid(x);
    const double top = PointOnGrid(y);
    const double right = left + (EraserReach - 1);
    const double bottom = top + (EraserReach - 1);
    for (const std::int32_t k : SegmentsNear(left, top, right, bottom)) {
        if (Erased[k] || !LineMeetsBox(k, left, top, right, bottom)) continue;
        NoteErased(k);
        Erased[k] = true;
    }
}

}  // namespace nubiro
