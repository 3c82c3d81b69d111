// What each part of a drawing costs, in work units of about a nanosecond of one core, charged
// while it is planned; and the time the finished plan takes to draw, its bands shared out among
// the budget's cores as the workers take them, so that a drawing whose work lies in a few bands
// counts the time those bands take one after another.
#pragma once

#include <cstdint>

#include "render/movie_render_plan.h"

namespace nubiro {

// Planning a placement, its tables made and let go, besides its edges.
constexpr std::uint64_t PlacementWork = 10'000;
// The time planning a placement takes whatever the cores: the tables made and let go contend for
// the allocator and the kernel's pages, so placements planned on many threads gain little.
constexpr std::uint64_t PlacementPlanTime = 4'000;
// Each band passes over every step.
constexpr std::uint64_t StepBandWork = 4;
// The background laid over each pixel.
constexpr std::uint64_t BackgroundWork = 1;
// A stroke: each row it crosses (its two spans worked out), each pixel of its outline, and each
// band it is checked against.
constexpr std::uint64_t StrokeRowWork = 10;
constexpr std::uint64_t OutlinePixelWork = 2;
constexpr std::uint64_t BandCheckWork = 1;
// A fill's edge: each row it crosses, each column it moves across, each band it is checked
// against.
constexpr std::uint64_t FillRowWork = 24;
constexpr std::uint64_t FillColumnWork = 2;
constexpr std::uint64_t FillBandWork = 1;
// Planning each edge of a fill's outline on one thread: linked into contours, sorted, cut.
constexpr std::uint64_t FillPlanWork = 300;
// Each pixel of a run's or a fill's box, blended on.
constexpr std::uint64_t CompositeWork = 3;

// A stroke whose box is rows by columns, besides its bands; the outline within the box is no
// longer than the box's edge.
constexpr std::uint64_t StrokeWork(std::uint64_t rows, std::uint64_t columns) {
    return rows * StrokeRowWork + 2 * (rows + columns) * OutlinePixelWork;
}

// A fill's edge across rows and columns, besides its bands.
constexpr std::uint64_t FillEdgeWork(std::uint64_t rows, std::uint64_t columns) {
    return rows * FillRowWork + columns * FillColumnWork;
}

// Laying a box of rows by columns on.
constexpr std::uint64_t BoxWork(std::uint64_t rows, std::uint64_t columns) {
    return rows * columns * CompositeWork;
}

// The time, in work units, drawing the plan takes on BudgetCores cores, in its parts: its bands'
// work as the workers take the bands in order, each the next one left when it is free; the work
// that is not drawing a band (planning, mostly), shared out evenly; and the plan's planning time.
struct DrawingTimeParts {
    std::uint64_t bands = 0;    // the longest a worker is busy with its bands
    std::uint64_t outside = 0;  // the plan's work outside the bands, over the budget's cores
    std::uint64_t planning = 0;
    std::uint64_t Total() const { return bands + outside + planning; }
};
DrawingTimeParts DrawingTime(const DrawPlan& plan);

}  // namespace nubiro
