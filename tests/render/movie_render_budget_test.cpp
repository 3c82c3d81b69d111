// The budget decides by time: work that only a few bands hold counts as those bands' time, and
// the movies made to cost most are drawn or refused, at every scale, before any pixel is drawn.
#include <gtest/gtest.h>

#include <vector>

#include "drawings.h"
#include "render/movie_render.h"
#include "render/movie_render_bands.h"
#include "render/movie_render_budget.h"
#include "render/movie_render_plan.h"
#include "support/hostile_movies.h"
#include "written_movie.h"

namespace nubiro {
namespace {

using testing::Bytes;
using testing::Read;

// A plan of one run of canvas-wide strokes 8 rows high on a 1000-pixel picture, all in the first
// band or one in each band in turn.
DrawPlan PlanOfStrokes(int strokes, bool oneBand) {
    DrawPlan plan;
    plan.picture = QSize(1000, 1000);
    plan.bandRows = BandRows(1000, false);
    const int bands = BandCount(1000, plan.bandRows);
    LineRun run{qRgb(0, 0, 0), 128, 1.5f, {StrokePiece{}}, 0, 999, false};
    for (int i = 0; i < strokes; ++i) {
        const int top = oneBand ? 0 : i % bands * plan.bandRows;
        const PlannedStroke stroke{{}, 0, 0, top, top + plan.bandRows - 1, 0, 999};
        run.pieces[0].strokes.push_back(stroke);
        plan.work += StrokeWork(plan.bandRows, 1000) + bands * BandCheckWork;
    }
    plan.runs.push_back(run);
    plan.steps.push_back({false, 0, BoxWork(1000, 1000)});
    plan.work += BoxWork(1000, 1000);
    return plan;
}

TEST(DrawingBudget, WorkInOneBandTakesOneCore) {
    const std::uint64_t spread = DrawingTime(PlanOfStrokes(100'000, false)).Total();
    const std::uint64_t oneBand = DrawingTime(PlanOfStrokes(100'000, true)).Total();
    const std::uint64_t work = PlanOfStrokes(100'000, false).work;
    // Shared out, about the work over the budget's cores; in one band, about all of it.
    EXPECT_GT(spread, work / BudgetCores);
    EXPECT_LT(spread, work / BudgetCores * 11 / 10);
    EXPECT_GT(oneBand, work * 9 / 10);
    EXPECT_LT(oneBand, work * 11 / 10);
}

// Work the plan charged outside any band, as planning a fill's edges is, is shared out evenly
// among the budget's cores on top of the busiest core's bands.
TEST(DrawingBudget, WorkOutsideTheBandsIsSharedAmongTheCores) {
    const DrawPlan inBands = PlanOfStrokes(1000, false);
    DrawPlan withMore = PlanOfStrokes(1000, false);
    constexpr std::uint64_t Outside = 64'000'000;
    withMore.work += Outside;
    const DrawingTimeParts before = DrawingTime(inBands);
    const DrawingTimeParts after = DrawingTime(withMore);
    EXPECT_EQ(before.outside, 0u);
    EXPECT_EQ(after.bands, before.bands);
    // The bands' steps are charged besides the plan's work, which this plan leaves out.
    const std::uint64_t steps = StepBandWork * BandCount(1000, inBands.bandRows);
    EXPECT_NEAR(static_cast<double>(after.outside),
                static_cast<double>(Outside - steps) / BudgetCores, 1.0);
    EXPECT_EQ(after.Total(), after.bands + after.outside + after.planning);
}

// The estimate of a table of movies, part by part, exact: a change to what any part charges
// shows here, and is made only on purpose, with the table's new figures.
TEST(DrawingBudget, TheEstimateOfATableOfMoviesPartByPart) {
    struct Case {
        const char* name;
        Movie movie;
        double scale;
        DrawingEstimate expected;
    };
    const std::vector<Case> cases = {
        {"thin pens",
         testing::WrittenMovie(400, 300, testing::RandomLines(300, 400, 300, 12, 1)),
         1,
         {true, 2029129, 750000000, 15421634, 2023842, 1287, 4000}},
        {"thin pens at 4x",
         testing::WrittenMovie(400, 300, testing::RandomLines(300, 400, 300, 12, 1)),
         4,
         {true, 30367215, 4000000000, 239532452, 30361928, 1287, 4000}},
        {"wide pens",
         testing::WrittenMovie(300, 200, testing::RandomLines(60, 300, 200, 255, 2)),
         1,
         {true, 650024, 750000000, 4304327, 644767, 1257, 4000}},
        {"dense freehand, default pen",
         testing::WrittenMovie(200, 150, testing::DenseFreehand(4000, 200, 150, 13)),
         1,
         {true, 89296, 750000000, 549296, 83546, 1750, 4000}},
        {"curves, fills, placements",
         Read(testing::CurveAndSquareMovie()),
         2,
         {true, 182379, 3000000000, 1041811, 170678, 2501, 9200}},
        {"fill star",
         Read(testing::FillStarMovie(60001)),
         1,
         {true, 70536610, 750000000, 391095700, 52516060, 16250, 18004300}},
        {"translucent widest lines placed 4,000 times",
         Read(testing::PlacedManyTimesMovie(2000, 4000, 128)),
         2,
         {true, 99870400, 3000000000, 536400000, 76870400, 7000000, 16000000}},
        {"turned placements",
         Read(testing::TurnedPlacementsMovie(3000)),
         1,
         {true, 19780689, 750000000, 49117657, 3577222, 3753467, 12450000}},
        {"many shapes",
         Read(testing::ManyShapesMovie(3000)),
         8,
         {true, 119024684, 4000000000, 552126000, 102821309, 3753375, 12450000}},
    };
    for (const Case& c : cases) {
        const DrawingEstimate e = EstimateDrawing(c.movie, StageSize(c.movie, c.scale));
        const DrawingEstimate& x = c.expected;
        EXPECT_EQ(e.within, x.within) << c.name;
        EXPECT_EQ(e.time, x.time) << c.name;
        EXPECT_EQ(e.limit, x.limit) << c.name;
        EXPECT_EQ(e.work, x.work) << c.name;
        EXPECT_EQ(e.bandsTime, x.bandsTime) << c.name;
        EXPECT_EQ(e.outsideTime, x.outsideTime) << c.name;
        EXPECT_EQ(e.planningTime, x.planningTime) << c.name;
        EXPECT_EQ(e.time, e.bandsTime + e.outsideTime + e.planningTime) << c.name;
    }
}

// Placements are planned in parts on several threads or one after another on one: the estimate,
// and so the verdict, is the same.
TEST(DrawingBudget, TheVerdictIsTheSameForAnyNumberOfThreads) {
    for (const Bytes& bytes : {testing::TurnedPlacementsMovie(3000), testing::ManyShapesMovie(3000),
                               testing::PlacedManyTimesMovie(200, 300, 128)}) {
        const Movie movie = Read(bytes);
        for (const double scale : {1.0, 8.0}) {
            const QSize size = StageSize(movie, scale);
            const DrawingEstimate one = EstimateDrawing(movie, size, 1);
            const DrawingEstimate four = EstimateDrawing(movie, size, 4);
            EXPECT_EQ(one.within, four.within) << scale;
            EXPECT_EQ(one.time, four.time) << scale;
            EXPECT_EQ(one.work, four.work) << scale;
        }
    }
}

// The movies made to cost most, at the stage's size up to the largest scale the tool draws:
// drawn where the budget's cores draw them in the time of their scale, refused where not.
TEST(DrawingBudget, HostileMoviesAreDecidedUpToTheLargestScale) {
    struct Case {
        const char* name;
        Bytes movie;
        std::vector<std::pair<double, bool>> drawnAt;
    };
    // The scales the other tests of these movies leave out.
    const std::vector<Case> cases = {
        {"fill star", testing::FillStarMovie(60001), {{2, true}, {16, true}}},
        {"lying bounds", testing::LyingBoundsMovie(4000), {{64, true}}},
        {"turned placements", testing::TurnedPlacementsMovie(60000), {{16, false}}},
        {"many shapes", testing::ManyShapesMovie(65535), {{64, false}}},
        {"widest lines placed 4,000 times",
         testing::PlacedManyTimesMovie(2000, 4000),
         {{64, true}}},
        {"translucent widest lines placed 4,000 times",
         testing::PlacedManyTimesMovie(2000, 4000, 128),
         {{2, true}, {64, false}}},
    };
    for (const Case& c : cases) {
        const Movie movie = Read(c.movie);
        for (const auto& [scale, drawn] : c.drawnAt) {
            const DrawingEstimate estimate = EstimateDrawing(movie, StageSize(movie, scale));
            EXPECT_EQ(estimate.within, drawn) << c.name << " at " << scale;
            if (drawn) {
                EXPECT_LE(estimate.time, estimate.limit) << c.name << " at " << scale;
            }
        }
    }
}

}  // namespace
}  // namespace nubiro
