// The budget decides by time: work that only a few bands hold counts as those bands' time, and
// the movies made to cost most are drawn or refused, at every scale, before any pixel is drawn.
#include <gtest/gtest.h>

#include <vector>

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
    const std::uint64_t spread = DrawingTime(PlanOfStrokes(100'000, false));
    const std::uint64_t oneBand = DrawingTime(PlanOfStrokes(100'000, true));
    const std::uint64_t work = PlanOfStrokes(100'000, false).work;
    // Shared out, about the work over the budget's cores; in one band, about all of it.
    EXPECT_GT(spread, work / BudgetCores);
    EXPECT_LT(spread, work / BudgetCores * 11 / 10);
    EXPECT_GT(oneBand, work * 9 / 10);
    EXPECT_LT(oneBand, work * 11 / 10);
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
