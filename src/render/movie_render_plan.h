// What drawing a frame takes, worked out before any pixel is drawn: every line as straight
// strokes in device pixels cut to the picture, grouped into runs of one style, and the fills,
// in the order they are laid on. The plan also counts the work drawing it will cost, so that a
// movie too complex to draw in reasonable time is refused at once instead of hanging.
#pragma once

#include <QPointF>
#include <QRgb>
#include <QSize>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "render/movie_render_coverage.h"

namespace nubiro {

// Work is counted in units of about a nanosecond of one core. A drawing may take, by the
// estimate of its work shared out among BudgetCores cores, ShortestDrawingTime at the stage's own
// size, growing with the picture's pixels (the square of the scale) up to LongestDrawingTime:
// well under a second and ten seconds on all cores of a 15-core machine that others load too
// (a picture 6,400 pixels a side at the limit took 7.9 s at 6 s estimated). The cores are fixed,
// not the machine's, so that a movie is drawn or refused alike everywhere. The largest documents of
// this program, 100,000 strokes 255 pixels wide across the canvas in 1,000 pens, take well under
// the limit at once and twice their size.
constexpr int BudgetCores = 8;
constexpr std::uint64_t UnitsPerSecond = 1'000'000'000;
constexpr std::uint64_t ShortestDrawingTime = UnitsPerSecond * 3 / 4;
constexpr std::uint64_t LongestDrawingTime = 4 * UnitsPerSecond;

// The time a drawing may take at a scale of the stage (device pixels to a stage pixel).
inline std::uint64_t DrawingTimeLimit(double scale) {
    const double grown = static_cast<double>(ShortestDrawingTime) * scale * scale;
    return std::isfinite(grown) ? static_cast<std::uint64_t>(
                                      std::clamp(grown, static_cast<double>(ShortestDrawingTime),
                                                 static_cast<double>(LongestDrawingTime)))
                                : LongestDrawingTime;
}

// Strokes a plan may hold, once curves are cut into straight pieces.
constexpr std::size_t MaxPlannedStrokes = std::size_t{1} << 23;

// Pixel indices from 0 to last whose centres lie from low to high; first > end when none, also
// for NaN. Cut by truncating values already clamped small, which is quicker than rounding.
inline void PixelsBetween(double low, double high, int last, int& first, int& end) {
    const double from = low - 0.5 <= last + 1.0 ? std::max(low - 0.5, -1.0) : last + 1.0;
    const double to = high - 0.5 >= -1.0 ? std::min(high - 0.5, 1.0 * last) : -1.0;
    first = static_cast<int>(from);
    first += static_cast<double>(first) < from ? 1 : 0;
    first = std::max(first, 0);
    end = static_cast<int>(to);
    end -= static_cast<double>(end) > to ? 1 : 0;
}

// Straight pieces a quadratic curve in device pixels is cut into, fine enough that none strays
// visibly from it, and few enough that any curve costs little.
inline int CurvePieces(QPointF from, QPointF control, QPointF to) {
    constexpr double Tolerance = 0.1;  // device pixels a piece may stray
    constexpr int MostPieces = 256;
    const QPointF bend = from - 2 * control + to;
    const double wanted = std::ceil(std::sqrt(std::hypot(bend.x(), bend.y()) / (8 * Tolerance)));
    return std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, 1.0, double{MostPieces}))
                                 : 1;
}

// The point at piece i of pieces along a quadratic curve.
inline QPointF CurvePoint(QPointF from, QPointF control, QPointF to, int i, int pieces) {
    const double t = static_cast<double>(i) / pieces;
    return (1 - t) * (1 - t) * from + 2 * t * (1 - t) * control + t * t * to;
}

// Strokes whose box is less than this many columns wide are worked out over the whole box: at
// most three groups of CoverageGroup pixels a row, no more than a kernel over spans visits once
// its spans are found (a group at each end of a span and the one between). Every step of the
// reload benchmark's freehand walk (up to 6 pixels each way, BM_Reload) is narrow; the figure
// dates from the first rasteriser, without a figure kept, and BM_Reload is the benchmark to move
// it by.
constexpr int NarrowStrokeColumns = 24;

// A stroke in device pixels, cut to the picture, with what drawing it in any band needs worked
// out once.
struct PlannedStroke {
    StrokeFrame frame;
    // Where a row's centre meets the band the reach sweeps about the stroke's line: from
    // frame.fromX + (centre − frame.fromY) · slope ± halfBand. Not for level or narrow strokes.
    float slope, halfBand;
    std::int32_t top, bottom;  // rows whose centres the stroke's reach touches
    std::int32_t left, right;  // columns likewise
};

// The first and last band of rows a stroke touches, kept apart from the strokes so that a band
// passes over those it does not touch reading little memory.
struct StrokeBands {
    std::uint8_t first, last;
};

// Items with their bands put in order of their first band, in their own order within a band: a
// counting sort. span becomes the most bands after its first that an item touches. Tags, when
// given, hold one value for each item and are put in the same order.
template <typename Item>
void SortByFirstBand(std::vector<Item>& items, std::vector<StrokeBands>& bands, int& span,
                     std::vector<std::uint32_t>* tags = nullptr) {
    span = 0;
    std::array<std::size_t, 257> start{};
    for (const StrokeBands b : bands) {
        ++start[b.first + 1];
        span = std::max(span, b.last - b.first);
    }
    const auto byFirst = [](StrokeBands a, StrokeBands b) { return a.first < b.first; };
    if (std::is_sorted(bands.begin(), bands.end(), byFirst)) return;
    for (std::size_t band = 1; band < start.size(); ++band) start[band] += start[band - 1];
    std::vector<Item> sorted(items.size());
    std::vector<StrokeBands> sortedBands(bands.size());
    std::vector<std::uint32_t> sortedTags(tags != nullptr ? tags->size() : 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t to = start[bands[i].first]++;
        sorted[to] = items[i];
        sortedBands[to] = bands[i];
        if (tags != nullptr) sortedTags[to] = (*tags)[i];
    }
    items = std::move(sorted);
    bands = std::move(sortedBands);
    if (tags != nullptr) *tags = std::move(sortedTags);
}

// Edges of one style planned together: few enough that a thread woken late still finds pieces
// left, and that no piece holds the others up for long.
constexpr std::size_t PieceEdges = 2048;

// Some of a run's strokes, planned together, in order of their first band so that a band finds
// those that touch it without passing over the others.
// A piece holds the strokes of the run's edges k · PieceEdges to (k + 1) · PieceEdges − 1.
struct StrokePiece {
    std::vector<PlannedStroke> strokes;
    std::vector<StrokeBands> bands;    // one for each stroke
    std::vector<std::uint32_t> edges;  // for each stroke, its edge, counted from the run's first
    int span = 0;                      // most bands after its first that a stroke touches
};

// The strokes of one line style, drawn as one union, so their order does not matter.
struct LineRun {
    QRgb colour;
    int alpha;
    float reach;  // half width plus half a pixel
    std::vector<StrokePiece> pieces;
    std::int32_t top, bottom;  // rows any of its strokes touches
    bool whole;                // some stroke covers the whole picture: the run is drawn without
                               // its strokes
    std::uint32_t edges = 0;   // edges of the style planned, those passed over among them
};

// The run laid on last and the run after it, of the same pen, as one: the strokes of `after`
// follow those of `last` edge for edge, in pieces as one shape of all their edges would hold
// them, so that the union is drawn exactly as that shape's.
void JoinRuns(LineRun& last, LineRun&& after);

// A straight piece of a fill's outline in device pixels, cut to the rows drawn and to the
// picture's columns (a piece left of them runs down its left edge), from its upper end to its
// lower one.
struct FillEdge {
    float topX, topY, bottomX, bottomY;
    std::int32_t winding;  // +1 where the outline runs down, -1 where it runs up
};

// One fill style's outline, drawn by the even-odd rule as players draw it.
struct FillArea {
    QRgb colour;
    int alpha;
    std::vector<FillEdge> edges;        // in order of their first band
    std::vector<StrokeBands> bands;     // one for each edge
    int span = 0;                       // most bands after its first that an edge touches
    std::int32_t top = 0, bottom = -1;  // rows the edges touch
    std::int32_t left = 0, right = -1;  // columns whose coverage an edge changes
};

// One style group's solid fills, in style order.
struct FillLayer {
    std::vector<FillArea> areas;
};

struct DrawStep {
    bool fill;          // a FillLayer, else a LineRun
    std::size_t index;  // into fills or runs
    std::uint64_t work;
};

struct DrawPlan {
    QSize picture;
    int bandRows = 1;
    // Rows that are drawn, the rest of the picture left as it is.
    std::int32_t drawnTop = 0;
    std::int32_t drawnBottom = INT32_MAX;
    std::size_t strokes = 0;  // in all runs, and fills' edges
    std::vector<LineRun> runs;
    std::vector<FillLayer> fills;
    std::vector<DrawStep> steps;
    std::uint64_t work = 0;
    std::uint64_t timeLimit = ShortestDrawingTime;  // what drawing it may take, in units
    // Time, in units, planning takes that the work does not count: the outlines of fills, which
    // one thread links and cuts edge by edge, and the placements.
    std::uint64_t planningTime = 0;
    bool hidAll = false;  // some layer hid every step before it

    // The most work a drawing within the time limit can take: all of it shared out evenly.
    std::uint64_t MaxWork() const { return timeLimit * BudgetCores; }

    // Adds to the work; false once it is more than a drawing may take.
    bool Charge(std::uint64_t units) {
        work += units;
        return work <= MaxWork();
    }

    // An opaque layer over the whole picture hides every step before it: they are dropped,
    // with their work.
    void HideAll() {
        for (const DrawStep& step : steps) work -= step.work;
        steps.clear();
        strokes = 0;
        runs.clear();
        fills.clear();
        hidAll = true;
    }

    // A run laid on as the next step. An opaque run of the same pen as the run just laid
    // becomes part of it: shapes placed one over another that draw in one pen, as the frames of a
    // replay do, are drawn as one union, exactly as one shape of all their lines is.
    void AddRun(LineRun&& run, std::uint64_t runWork) {
        if (!steps.empty() && !steps.back().fill) {
            LineRun& last = runs[steps.back().index];
            if (last.alpha == 255 && run.alpha == 255 && !last.whole && !run.whole &&
                last.colour == run.colour && last.reach == run.reach) {
                JoinRuns(last, std::move(run));
                steps.back().work += runWork;
                return;
            }
        }
        steps.push_back({false, runs.size(), runWork});
        runs.push_back(std::move(run));
    }

    // The steps of a plan of the same picture that follows this one laid after this one's: false
    // once the whole is more than a drawing may take.
    bool Append(DrawPlan&& after) {
        if (after.hidAll) HideAll();
        for (const DrawStep& step : after.steps) {
            if (step.fill) {
                steps.push_back({true, fills.size(), step.work});
                fills.push_back(std::move(after.fills[step.index]));
            } else {
                AddRun(std::move(after.runs[step.index]), step.work);
            }
        }
        strokes += after.strokes;
        return Charge(after.work) && strokes <= MaxPlannedStrokes;
    }
};

}  // namespace nubiro
