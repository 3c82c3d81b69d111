/*
 * Finds, for each pixel row, the stretch of x that a round-ended line covers along the row's
 * centre. StrokeRows holds the line as two end discs and the rectangle between them, whose edges
 * are kept as x = start + step · c. MeetRows fills arrays with the stretches, four rows at a time
 * where the processor has AVX, the rest through Meet. WideStrokeRows keeps them for one stroke:
 * Start must run first, then Outline reads the outer stretches and Inside those of a radius one
 * pixel smaller.
 */
#include "render/movie_render_stroke.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "render/movie_render_plan.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nubiro {

namespace {

// Means no limit on an edge; a low of Infinity with a high of -Infinity is a row that meets
// nothing yet, which the first min and max replace.
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Widens low and high by half the chord at height c, and leaves them alone if the disc is missed:
// radius 5 with c 3 away from y gives 25 - 9 = 16, so x - 4 to x + 4.
void MeetDisc(double radius2, double x, double y, double c, double& low, double& high) {
    const double dy = c - y;
    const double left = radius2 - dy * dy;
    if (left < 0) return;
    const double half = std::sqrt(left);
    low = std::min(low, x - half);
    high = std::max(high, x + half);
}

#if defined(__x86_64__)
bool HasAvx() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

// Widens lows to highs, in each of four rows whose centre line c meets the disc of the given
// squared radius about (x, y), to the meeting: as MeetDisc does it.
__attribute__((target("avx"), always_inline)) inline void MeetDiscs(__m256d c, double radius2,
                                                                    double x, double y,
                                                                    __m256d& lows, __m256d& highs) {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d dy = _mm256_sub_pd(c, _mm256_set1_pd(y));
    const __m256d left = _mm256_sub_pd(_mm256_set1_pd(radius2), _mm256_mul_pd(dy, dy));
    const __m256d within = _mm256_cmp_pd(left, zero, _CMP_GE_OQ);
    // Rows that miss the disc have a negative left; clamping it keeps the root from giving NaN,
    // and the blends below drop those rows' results.
    const __m256d half = _mm256_sqrt_pd(_mm256_max_pd(left, zero));
    lows =
        _mm256_blendv_pd(lows, _mm256_min_pd(_mm256_sub_pd(_mm256_set1_pd(x), half), lows), within);
    highs = _mm256_blendv_pd(highs, _mm256_max_pd(_mm256_add_pd(_mm256_set1_pd(x), half), highs),
                             within);
}

// start + step · c in each of four rows.
__attribute__((target("avx"), always_inline)) inline __m256d AlongLine(double start, double step,
                                                                       __m256d c) {
    return _mm256_add_pd(_mm256_set1_pd(start), _mm256_mul_pd(_mm256_set1_pd(step), c));
}

// Four rows at a time, by the same operations as Meet in the same precision (no fused
// multiply-adds), so that every row meets the stroke exactly where Meet finds it; the row after
// the last one done.
__attribute__((target("avx"))) int MeetRowsAvx(const StrokeRows& s, int top, int bottom,
                                               double* low, double* high) {
    const __m256d infinity = _mm256_set1_pd(Infinity);
    const __m256d zero = _mm256_setzero_pd();
    int row = top;
    // Whole blocks of four only: rows 0 to 9 are done as 0-3 and 4-7, and 8 is returned for the
    // caller to go on from.
    for (; row + 3 <= bottom; row += 4) {
        const __m256d c =
            _mm256_add_pd(_mm256_set_pd(row + 3, row + 2, row + 1, row), _mm256_set1_pd(0.5));
        __m256d lows = infinity;
        __m256d highs = _mm256_sub_pd(zero, infinity);
        // A cap's disc meets the rows only near its centre: along a long stroke the roots are
        // passed by, rows beyond its radius (and a row more) being met by neither.
        const double first = row + 0.5;
        const double last = row + 3.5;
        for (const auto& [x, y] : {std::pair{s.ax, s.ay}, std::pair{s.bx, s.by}}) {
            if (last >= y - s.radius - 1 && first <= y + s.radius + 1) {
                MeetDiscs(c, s.radius2, x, y, lows, highs);
            }
        }
        if (s.segment) {
            const __m256d reached =
                _mm256_and_pd(_mm256_cmp_pd(c, _mm256_set1_pd(s.reachLow), _CMP_GE_OQ),
                              _mm256_cmp_pd(c, _mm256_set1_pd(s.reachHigh), _CMP_LE_OQ));
            const __m256d from = _mm256_max_pd(AlongLine(s.sideLow, s.sideStep, c),
                                               AlongLine(s.overLow, s.overStep, c));
            const __m256d to = _mm256_min_pd(AlongLine(s.sideHigh, s.sideStep, c),
                                             AlongLine(s.overHigh, s.overStep, c));
            const __m256d meets = _mm256_and_pd(reached, _mm256_cmp_pd(from, to, _CMP_LE_OQ));
            lows = _mm256_blendv_pd(lows, _mm256_min_pd(from, lows), meets);
            highs = _mm256_blendv_pd(highs, _mm256_max_pd(to, highs), meets);
        }
        _mm256_storeu_pd(low + (row - top), lows);
        _mm256_storeu_pd(high + (row - top), highs);
    }
    return row;
}
#endif

}  // namespace

// The initialisers of bx and by read ax and ay, so those must be declared first in the class.
StrokeRows::StrokeRows(const StrokeFrame& s, double radius)
    : ax(s.fromX), ay(s.fromY), bx(ax + s.vx), by(ay + s.vy) {
    const double vx = s.vx;
    const double vy = s.vy;
    const double length2 = vx * vx + vy * vy;
    segment = length2 > 0;
    length = std::sqrt(length2);
    rise = std::abs(vy);
    reachLow = -Infinity;
    reachHigh = Infinity;
    level = vy == 0;
    if (level) {
        sideLow = -Infinity;
        sideHigh = Infinity;
    } else {
        sideStep = vx / vy;
        sideAt0 = ax - ay * sideStep;
    }
    if (vx != 0) {
        overStep = -vy / vx;
        // Where the end edges, square to the line through a and b, cross height 0. For a line from
        // (0, 0) by (3, 4) they are 0 and 25 / 3; a negative vx swaps their order, hence the min
        // and max.
        const double at0 = ax + ay * vy / vx;
        const double at1 = at0 + length2 / vx;
        overLow = std::min(at0, at1);
        overHigh = std::max(at0, at1);
    } else {
        overLow = -Infinity;
        overHigh = Infinity;
        // An upright line has level end edges, which bound the rows and not x.
        reachLow = std::min(ay, by);
        reachHigh = std::max(ay, by);
    }
    SetRadius(radius);
}

// Resets only what depends on the radius, so a copy can be narrowed cheaply. r must not be
// negative, as squaring would lose its sign.
void StrokeRows::SetRadius(double r) {
    radius = r;
    radius2 = r * r;
    if (level) {  // its band reaches the rows within the radius of its line
        reachLow = ay - r;
        reachHigh = ay + r;
        return;
    }
    // The half width measured along the row, wider than r on a slant: radius 1 on the line by (3,
    // 4) gives 1 · 5 / 4 = 1.25. A level line has returned already, so rise is not zero.
    const double half = r * length / rise;
    sideLow = sideAt0 - half;
    sideHigh = sideAt0 + half;
}

// The shape is convex, so the lowest and highest x of its three parts bound one unbroken stretch.
// For the line from (0, 0) by (3, 4) with radius 1, c = 2 misses both discs and meets the
// rectangle from 0.25 to 2.75.
void StrokeRows::Meet(double c, double& low, double& high) const {
    low = Infinity;
    high = -Infinity;
    MeetDisc(radius2, ax, ay, c, low, high);
    MeetDisc(radius2, bx, by, c, low, high);
    if (!segment || c < reachLow || c > reachHigh) return;
    const double from = std::max(sideLow + sideStep * c, overLow + overStep * c);
    const double to = std::min(sideHigh + sideStep * c, overHigh + overStep * c);
    // Near the corners the side and end limits may not overlap, and the rectangle then adds
    // nothing.
    if (from <= to) {
        low = std::min(low, from);
        high = std::max(high, to);
    }
}

void MeetRows(const StrokeRows& stroke, int top, int bottom, double* low, double* high) {
    int row = top;
#if defined(__x86_64__)
    if (HasAvx()) row = MeetRowsAvx(stroke, top, bottom, low, high);
#endif
    for (; row <= bottom; ++row) stroke.Meet(row + 0.5, low[row - top], high[row - top]);
}

void WideStrokeRows::Start(const StrokeFrame& stroke, double reach, int top, int bottom,
                           int lastColumn) {
    outer_ = StrokeRows(stroke, reach);
    reach_ = reach;
    top_ = top;
    rows_ = bottom - top + 1;
    lastColumn_ = lastColumn;
    // Drops the previous stroke's inner stretches, which Inside would otherwise go on using.
    insidesMet_ = false;
    MeetRows(outer_, top, bottom, meets_.data(), meets_.data() + rows_);
}

RowSpan WideStrokeRows::Outline(int row) const {
    const auto r = static_cast<std::size_t>(row - top_);
    RowSpan span{};
    PixelsBetween(meets_[r], meets_[r + static_cast<std::size_t>(rows_)], lastColumn_, span.first,
                  span.last);
    return span;
}

// The first call after Start works out all rows, later ones only read them. meets_ needs room for
// four runs of rows_ numbers: outer lows, outer highs, inner lows, inner highs.
RowSpan WideStrokeRows::Inside(int row, RowSpan outline) {
    double* low = meets_.data() + 2 * static_cast<std::size_t>(rows_);
    double* high = low + rows_;
    if (!insidesMet_) {
        // Pixels within reach - 1 of the stroke are wholly covered: one span a row.
        StrokeRows inner = outer_;
        inner.SetRadius(reach_ - 1);
        MeetRows(inner, top_, top_ + rows_ - 1, low, high);
        insidesMet_ = true;
    }
    const auto r = static_cast<std::size_t>(row - top_);
    RowSpan span{};
    PixelsBetween(low[r], high[r], lastColumn_, span.first, span.last);
    return {std::max(span.first, outline.first), std::min(span.last, outline.last)};
}

}  // namespace nubiro
