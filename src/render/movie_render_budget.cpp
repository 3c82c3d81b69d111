/*
 * Turns a plan into an estimate of the time its drawing takes. The work of strokes, fills and
 * background is first spread over the picture's rows, then summed into bands, and a cost that
 * falls on each band alike is added afterwards. The bands that are drawn are dealt out to the
 * budget's cores, and the busiest core gives the drawing time. Work the plan was charged beyond
 * its bands is divided evenly among the cores, while planning time is passed on undivided.
 */
#include "render/movie_render_budget.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "render/movie_render_bands.h"

namespace nubiro {

namespace {

// The work of each row of the picture, added as a cost per row over spans of rows: a difference
// array, so that a stroke across many rows costs two additions.
class RowWork {
  public:
    explicit RowWork(int height) : change_(static_cast<std::size_t>(height) + 1, 0.0) {}

    // Both ends are inclusive and clipped to the picture; the array's one extra entry takes the
    // subtraction when a span ends on the last row.
    void Add(double perRow, int top, int bottom) {
        top = std::max(top, 0);
        bottom = std::min(bottom, static_cast<int>(change_.size()) - 2);
        if (top > bottom) return;
        change_[top] += perRow;
        change_[bottom + 1] -= perRow;
    }

    // Divides by the rows before clipping, so work outside the picture is dropped: 100 over rows
    // -5 to 4 is 10 a row, and rows 0 to 4 receive 50.
    void AddTotal(double work, int top, int bottom) {
        Add(work / std::max(bottom - top + 1, 1), top, bottom);
    }

    // The work of each band of bandRows rows.
    std::vector<double> Bands(int bandRows) const {
        const int height = static_cast<int>(change_.size()) - 1;
        std::vector<double> bands(static_cast<std::size_t>(BandCount(height, bandRows)), 0.0);
        double perRow = 0;
        for (int row = 0; row < height; ++row) {
            perRow += change_[row];
            bands[row / bandRows] += perRow;
        }
        return bands;
    }

  private:
    std::vector<double> change_;
};

void AddRuns(const DrawPlan& plan, RowWork& rows, double& perBand) {
    for (const DrawStep& step : plan.steps) {
        if (step.fill) continue;
        const LineRun& run = plan.runs[step.index];
        rows.AddTotal(static_cast<double>(step.work), run.top, run.bottom);
        for (const StrokePiece& piece : run.pieces) {
            perBand += static_cast<double>(piece.strokes.size() * BandCheckWork);
            for (const PlannedStroke& s : piece.strokes) {
                const auto height = static_cast<std::uint64_t>(s.bottom - s.top) + 1;
                const auto width = static_cast<std::uint64_t>(s.right - s.left) + 1;
                rows.AddTotal(static_cast<double>(StrokeWork(height, width)), s.top, s.bottom);
            }
        }
    }
}

// As the builder charged the edges and the box.
void AddFills(const DrawPlan& plan, RowWork& rows, double& perBand) {
    for (const DrawStep& step : plan.steps) {
        if (!step.fill) continue;
        for (const FillArea& area : plan.fills[step.index].areas) {
            perBand += static_cast<double>(area.edges.size() * FillBandWork);
            for (const FillEdge& e : area.edges) {
                // An edge from y 2.5 to 5.0 covers rows 2 to 4. A level edge at exactly 3.0 gives
                // first 3 and last 2, an empty span to which nothing is added.
                const auto first = static_cast<int>(std::floor(e.topY));
                const auto last = static_cast<int>(std::ceil(e.bottomY)) - 1;
                const double left = std::floor(std::min(e.topX, e.bottomX));
                const double right = std::ceil(std::max(e.topX, e.bottomX)) + 1;
                const auto height = static_cast<std::uint64_t>(std::max(last - first + 1, 1));
                const auto width = static_cast<std::uint64_t>(right - left + 1);
                rows.AddTotal(static_cast<double>(FillEdgeWork(height, width)), first, last);
            }
            const auto width = static_cast<std::uint64_t>(std::max(area.right - area.left + 1, 0));
            // Already a cost per row, hence Add and not AddTotal.
            rows.Add(static_cast<double>(BoxWork(1, width)), area.top, area.bottom);
        }
    }
}

}  // namespace

DrawingTimeParts DrawingTime(const DrawPlan& plan) {
    const int height = plan.picture.height();
    if (height <= 0) return {0, plan.work / BudgetCores, plan.planningTime};
    RowWork rows(height);
    double perBand = static_cast<double>(plan.steps.size() * StepBandWork);
    const double background = static_cast<double>(plan.picture.width()) * BackgroundWork;
    rows.Add(background, 0, height - 1);
    AddRuns(plan, rows, perBand);
    AddFills(plan, rows, perBand);
    std::vector<double> bands = rows.Bands(plan.bandRows);
    double drawing = 0;
    for (double& band : bands) {
        band += perBand;
        drawing += band;
    }
    // The bands drawn, taken in order, each by the worker that is free first.
    const int first = std::clamp(plan.drawnTop / plan.bandRows, 0, static_cast<int>(bands.size()));
    // The bottom row is inclusive: with 64-row bands, rows 70 to 200 take bands 1 to 3. Clamping
    // to first leaves no bands, never a negative count.
    const int end =
        std::clamp(plan.drawnBottom / plan.bandRows + 1, first, static_cast<int>(bands.size()));
    std::vector<double> busy(static_cast<std::size_t>(std::min(BudgetCores, end - first)), 0.0);
    for (int band = first; band < end; ++band)
        *std::min_element(busy.begin(), busy.end()) += bands[band];
    const double longest = busy.empty() ? 0.0 : *std::max_element(busy.begin(), busy.end());
    // The plan's work charged nothing for the background.
    const double charged = drawing - background * height;
    // The sum covers bands outside the drawn rows too; it may exceed the plan's work, so the
    // difference stops at zero.
    const double rest = std::max(static_cast<double>(plan.work) - charged, 0.0) / BudgetCores;
    // Capped because converting a double too large for the integer is undefined; three capped
    // parts still add up without overflow.
    const auto units = [](double time) { return static_cast<std::uint64_t>(std::min(time, 1e18)); };
    return {units(longest), units(rest), units(static_cast<double>(plan.planningTime))};
}

}  // namespace nubiro
