#include "render/movie_render.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <vector>

#include "document/movie_reach.h"
#include "render/movie_render_bands.h"
#include "render/movie_render_budget.h"
#include "render/movie_render_plan.h"
#include "render/movie_render_shape.h"
#include "render/render_workers.h"

namespace nubiro {

namespace {

// Display lists of this many placements or more are planned in parts of PartPlacements on
// several threads, each part into a plan of its own; the parts are then laid one after another,
// which gives the plan of one thread.
constexpr std::size_t ParallelPlacements = 128;
constexpr std::size_t PartPlacements = 64;

QSizeF StagePixels(const MovieRect& stage) {
    return {(static_cast<double>(stage.XMax) - stage.XMin) / TwipsPerPixel,
            (static_cast<double>(stage.YMax) - stage.YMin) / TwipsPerPixel};
}

QTransform PlacementTransform(const MovieMatrix& m) {
    return {m.ScaleX,
            m.RotateSkew0,
            m.RotateSkew1,
            m.ScaleY,
            static_cast<double>(m.TranslateX),
            static_cast<double>(m.TranslateY)};
}

// The placements from first to end - 1 into the plan, by one thread.
bool PlanPart(const Movie& movie, const QTransform& stage, std::size_t first, std::size_t end,
              DrawPlan& plan, int threads) {
    for (std::size_t i = first; i < end; ++i) {
        const PlacedShape& placed = movie.DisplayList[i];
        if (!plan.Charge(PlacementWork) ||
            !PlanShape(plan, PlacementTransform(placed.Matrix) * stage, movie.Shapes[placed.Shape],
                       threads)) {
            return false;
        }
    }
    return true;
}

// Many placements on one thread, planned part by part as PlanOnWorkers would, each part's
// planning time its own, so that the verdict is the same for any number of threads.
bool PlanPartsInTurn(const Movie& movie, const QTransform& stage, DrawPlan& plan, int threads) {
    const std::size_t placements = movie.DisplayList.size();
    const std::uint64_t placing = plan.planningTime;
    std::uint64_t longest = 0;
    std::uint64_t all = 0;
    for (std::size_t first = 0; first < placements; first += PartPlacements) {
        plan.planningTime = 0;
        const std::size_t end = std::min(first + PartPlacements, placements);
        if (!PlanPart(movie, stage, first, end, plan, threads)) return false;
        longest = std::max(longest, plan.planningTime);
        all += plan.planningTime;
        if (all > plan.timeLimit * BudgetCores) return false;
    }
    plan.planningTime = placing + std::max(longest, all / BudgetCores);
    return true;
}

// Many placements in parts of PartPlacements on wanted threads, each part into a plan of its own,
// then laid one after another.
bool PlanPartsOnWorkers(const Movie& movie, const QTransform& stage, DrawPlan& plan, int wanted) {
    const std::size_t placements = movie.DisplayList.size();
    std::vector<DrawPlan> parts((placements + PartPlacements - 1) / PartPlacements);
    for (DrawPlan& part : parts) {
        part.picture = plan.picture;
        part.bandRows = plan.bandRows;
        part.drawnTop = plan.drawnTop;
        part.drawnBottom = plan.drawnBottom;
        part.timeLimit = plan.timeLimit;
    }
    // Every part stops once all of them together have charged more than a drawing may take.
    std::atomic<std::uint64_t> charged{0};
    std::atomic<std::uint64_t> planning{0};  // the parts' planning time on one thread
    std::atomic<bool> over{false};
    std::atomic<std::size_t> next{0};
    const auto planOne = [&](DrawPlan& part, std::size_t i) {
        const std::uint64_t before = part.work;
        const std::uint64_t planningBefore = part.planningTime;
        const bool planned = PlanPart(movie, stage, i, i + 1, part, 1);
        // A layer that hides the steps before it takes back their work.
        charged += part.work > before ? part.work - before : 0;
        planning += part.planningTime - planningBefore;
        if (!planned || charged > plan.MaxWork() || planning > plan.timeLimit * BudgetCores) {
            over = true;
        }
    };
    const std::function<void()> work = [&] {
        for (std::size_t p = next++; p < parts.size() && !over; p = next++) {
            const std::size_t first = p * PartPlacements;
            const std::size_t end = std::min(first + PartPlacements, placements);
            for (std::size_t i = first; i < end && !over; ++i) planOne(parts[p], i);
        }
    };
    RunOnWorkers(std::min(wanted, static_cast<int>(parts.size())) - 1, work);
    if (over) return false;
    // The parts are planned on all cores, none of them longer than its own planning.
    std::uint64_t longest = 0;
    for (DrawPlan& part : parts) {
        longest = std::max(longest, part.planningTime);
        if (!plan.Append(std::move(part))) return false;
    }
    plan.planningTime += std::max(longest, planning / BudgetCores);
    return true;
}

// Nothing is clipped to the stage: what lies beyond it shows in the margins, as in players.
bool PlanPlacements(const Movie& movie, const QTransform& stage, DrawPlan& plan, int threads) {
    const std::size_t placements = movie.DisplayList.size();
    plan.planningTime += placements * PlacementPlanTime;
    const int wanted = RenderThreads(threads);
    if (placements < ParallelPlacements) {
        return PlanPart(movie, stage, 0, placements, plan, threads);
    }
    if (wanted == 1) return PlanPartsInTurn(movie, stage, plan, threads);
    return PlanPartsOnWorkers(movie, stage, plan, wanted);
}

// The plan of the rows of a picture that clip reaches: false when drawing it would take longer
// than a drawing at its scale may.
bool PlanDrawing(const Movie& movie, QSize picture, const QTransform& stage, int threads,
                 QRect rows, DrawPlan& plan) {
    plan.picture = picture;
    plan.bandRows = BandRows(picture.height(), DrawsFills(movie));
    // Whole bands are drawn: strokes that touch none of them are left out of the plan.
    plan.drawnTop = rows.top() / plan.bandRows * plan.bandRows;
    plan.drawnBottom = (rows.bottom() / plan.bandRows + 1) * plan.bandRows - 1;
    plan.timeLimit = DrawingTimeLimit(std::sqrt(std::abs(stage.determinant())) * TwipsPerPixel);
    if (!PlanPlacements(movie, stage, plan, threads)) return false;
    const auto bands = static_cast<std::uint64_t>(BandCount(plan.picture.height(), plan.bandRows));
    return plan.Charge(plan.steps.size() * bands * StepBandWork) &&
           DrawingTime(plan).Total() <= plan.timeLimit;
}

}  // namespace

bool DrawsFills(const Movie& movie) {
    return std::any_of(
        movie.DisplayList.begin(), movie.DisplayList.end(), [&](const PlacedShape& p) {
            const auto& groups = movie.Shapes[p.Shape].Groups;
            return std::any_of(groups.begin(), groups.end(), [](const StyleGroup& group) {
                return std::any_of(group.Fills.begin(), group.Fills.end(),
                                   [](const FillStyle& fill) { return fill.Solid; });
            });
        });
}

QTransform ShowAllTransform(const MovieRect& stage, QSizeF area) {
    const QSizeF pixels = StagePixels(stage);
    const double scale = std::min(area.width() / pixels.width(), area.height() / pixels.height());
    const double left = (area.width() - pixels.width() * scale) / 2;
    const double top = (area.height() - pixels.height() * scale) / 2;
    return QTransform::fromTranslate(-stage.XMin, -stage.YMin) *
           QTransform::fromScale(scale / TwipsPerPixel, scale / TwipsPerPixel) *
           QTransform::fromTranslate(left, top);
}

QImage RenderMovie(const Movie& movie, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    if (!image.isNull() && !RenderMovieOver(movie, image)) return QImage();
    return image;
}

bool RenderMovieOver(const Movie& movie, QImage& picture, int threads, std::optional<QRect> clip) {
    return RenderMovieOver(movie, picture, ShowAllTransform(movie.Stage, picture.size()), threads,
                           clip);
}

bool RenderMovieOver(const Movie& movie, QImage& picture, const QTransform& stage, int threads,
                     std::optional<QRect> clip) {
    const QRect all(QPoint(0, 0), picture.size());
    const QRect rows = clip ? clip->intersected(all) : all;
    if (rows.isEmpty()) return true;
    // Asked of the kernel once, where planning and drawing would each ask again.
    const int wanted = RenderThreads(threads);
    DrawPlan plan;
    if (!PlanDrawing(movie, picture.size(), stage, wanted, rows, plan)) return false;
    DrawPlanned(plan, movie.Background, picture, wanted, rows.top(), rows.bottom());
    return true;
}

DrawingEstimate EstimateDrawing(const Movie& movie, QSize picture, int threads) {
    DrawPlan plan;
    const QRect all(QPoint(0, 0), picture);
    const bool within =
        all.isEmpty() ||
        PlanDrawing(movie, picture, ShowAllTransform(movie.Stage, picture), threads, all, plan);
    const DrawingTimeParts time = DrawingTime(plan);
    return {within,     time.Total(), plan.timeLimit, plan.work,
            time.bands, time.outside, time.planning};
}

QSize StageSize(const Movie& movie, double scale) {
    const QSizeF pixels = StagePixels(movie.Stage) * scale;
    const auto side = [](double length) {
        return static_cast<int>(std::clamp(std::round(length), 1.0, 1e9));
    };
    return {side(pixels.width()), side(pixels.height())};
}

}  // namespace nubiro
