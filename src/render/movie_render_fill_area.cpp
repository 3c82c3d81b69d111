/*
 * Turns a fill's outline into the edges FillRaster sums. Straight pieces, and curves as chords,
 * are turned to run downwards with their direction kept as winding, then cut to the drawn rows and
 * the picture's columns. Each kept edge widens the area's box and adds to the work. Finish must
 * follow the last piece, since drawing searches the bands in order.
 */
#include "render/movie_render_fill_area.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "render/movie_render_bands.h"
#include "render/movie_render_budget.h"

namespace nubiro {

// The shift stands for dividing by bandRows, so bandRows must be a power of two: with 64 rows, row
// 130 gives 130 >> 6 = band 2.
FillAreaBuilder::FillAreaBuilder(const DrawPlan& plan, FillArea& area)
    : area_(area),
      width_(plan.picture.width()),
      top_(std::max(plan.drawnTop, 0)),
      end_(std::min(plan.drawnBottom, plan.picture.height() - 1) + 1.0),
      bandShift_(std::countr_zero(static_cast<unsigned>(plan.bandRows))),
      bandWork_(static_cast<std::uint64_t>(BandCount(plan.picture.height(), plan.bandRows)) *
                FillBandWork) {
    // An inverted box, so the first edge sets all four sides; with no edge kept it stays inverted
    // and FillRaster::Draw returns at once.
    area_.top = INT32_MAX;
    area_.bottom = -1;
    area_.left = INT32_MAX;
    area_.right = -1;
}

void FillAreaBuilder::Add(QPointF from, QPointF to) {
    // Counted before the tests below, so pieces that are dropped cost work too.
    ++work;
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) ||
        !std::isfinite(to.y()) || from.y() == to.y()) {
        return;  // a level edge changes no row's crossings
    }
    const std::int32_t winding = from.y() < to.y() ? 1 : -1;
    QPointF a = winding > 0 ? from : to;
    QPointF b = winding > 0 ? to : from;
    if (b.y() <= top_ || a.y() >= end_) return;
    const double slope = (b.x() - a.x()) / (b.y() - a.y());
    if (!std::isfinite(slope)) return;  // all but level: it crosses no row's centre line
    const auto at = [&](double y) { return QPointF(a.x() + (y - a.y()) * slope, y); };
    if (a.y() < top_) a = at(top_);
    if (b.y() > end_) b = at(end_);
    KeepCut(a, b, slope, winding);
}

void FillAreaBuilder::KeepCut(QPointF a, QPointF b, double slope, std::int32_t winding) {
    const auto at = [&](double y) { return QPointF(a.x() + (y - a.y()) * slope, y); };
    // Cut where the edge crosses the picture's left and right sides: left of the picture it
    // counts as running down the left side, right of it it changes no pixel.
    std::array<double, 4> cuts{a.y(), b.y(), b.y(), b.y()};
    std::size_t count = 1;
    // With width 20, an edge from (-10, 0) to (30, 40) is cut at y 10 and 30: the first part moves
    // to x 0, the second stays, the third goes.
    for (const double side : {0.0, width_}) {
        if ((a.x() < side) != (b.x() < side) && slope != 0) {
            const double y = a.y() + (side - a.x()) / slope;
            if (y > a.y() && y < b.y()) cuts[count++] = y;
        }
    }
    // An edge running leftwards meets the right side first, so its cuts were found in reverse.
    if (count == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
    cuts[count++] = b.y();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const double y0 = cuts[i];
        const double y1 = cuts[i + 1];
        if (!(y1 > y0)) continue;
        // The middle decides, as a part's ends may lie on a side itself.
        const double middle = at((y0 + y1) / 2).x();
        if (middle >= width_) continue;
        // Kept because the running sum from the left needs its winding.
        if (middle <= 0) {
            Keep(0, y0, 0, y1, winding);
        } else {
            Keep(std::clamp(at(y0).x(), 0.0, width_), y0, std::clamp(at(y1).x(), 0.0, width_), y1,
                 winding);
        }
    }
}

void FillAreaBuilder::AddCurve(QPointF from, QPointF control, QPointF to) {
    const int pieces = CurvePieces(from, control, to);
    QPointF last = from;
    for (int i = 1; i <= pieces; ++i) {
        const QPointF next = CurvePoint(from, control, to, i, pieces);
        Add(last, next);
        last = next;
    }
}

void FillAreaBuilder::Keep(double topX, double topY, double bottomX, double bottomY,
                           std::int32_t winding) {
    const FillEdge edge{static_cast<float>(topX), static_cast<float>(topY),
                        static_cast<float>(bottomX), static_cast<float>(bottomY), winding};
    // Narrowing to float can make both heights equal, and Accumulate divides by their difference.
    if (!(edge.bottomY > edge.topY)) return;
    const auto first = static_cast<std::int32_t>(std::floor(edge.topY));
    // An edge ending at exactly 12.0 has row 11 as its last.
    const auto last = static_cast<std::int32_t>(std::ceil(edge.bottomY)) - 1;
    const auto left = static_cast<std::int32_t>(std::floor(std::min(edge.topX, edge.bottomX)));
    // The rasteriser writes up to a cell past the column an edge ends in.
    const auto right = static_cast<std::int32_t>(std::ceil(std::max(edge.topX, edge.bottomX))) + 1;
    area_.edges.push_back(edge);
    area_.bands.push_back({static_cast<std::uint8_t>(first >> bandShift_),
                           static_cast<std::uint8_t>(last >> bandShift_)});
    area_.top = std::min(area_.top, first);
    area_.bottom = std::max(area_.bottom, last);
    area_.left = std::min(area_.left, left);
    area_.right = std::max(area_.right, right);
    work += FillEdgeWork(last - first + 1, right - left + 1) + bandWork_;
}

void FillAreaBuilder::Finish() { SortByFirstBand(area_.edges, area_.bands, area_.span); }

}  // namespace nubiro
