#include "render/movie_render_bands.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "render/movie_render_fill_raster.h"
#include "render/movie_render_lines.h"
#include "render/render_workers.h"

namespace nubiro {

namespace {

// A fill's edges are found again in every band they cross and each band lays its box on: fills
// take fewer, taller bands. Lines cost what their rows cost, so short bands share them out
// evenly, also to a thread that starts late.
constexpr int MinFillBandRows = 16;
constexpr int MaxFillBands = 64;
constexpr int MinLineBandRows = 8;
constexpr int MaxLineBands = 256;  // a stroke's bands are kept in a byte

// Opaque runs, one over another, whose wholly covered pixels the runs under them pass over: each
// takes a rasteriser of its own. As deep as MaxHidingBytes of rasterisers for each worker allow,
// but never less than MinHidingDepth: many pens of wide strokes across the canvas gain from every
// level, as the pens under them are passed over where the ones above cover: 100,000 canvas-wide
// lines of width 255 in 1,000 pens drew in 2.5 s at 1x on all cores with 8 levels and in 0.5 s
// with 32 (BM_Render/wide_lines' document), with 2 MB a worker.
constexpr int MinHidingDepth = 8;
constexpr int MaxHidingDepth = 32;
constexpr std::size_t MaxHidingBytes = std::size_t{2} << 20;
// What a rasteriser keeps for each pixel of a band: coverage, what is hidden, and insides.
constexpr std::size_t RasterBytesPerPixel = 6;

int HidingDepth(int width, int bandRows) {
    const std::size_t raster =
        RasterBytesPerPixel * static_cast<std::size_t>(width + 2 * CoverageGroup) * bandRows;
    return static_cast<int>(
        std::clamp<std::size_t>(MaxHidingBytes / raster, MinHidingDepth, MaxHidingDepth));
}

// Each worker keeps its rasterisers from one drawing to the next, as long as they hold no more
// than this: making and zeroing them again cost a small drawing a tenth of its time, while a
// dozen threads keeping a large picture's for good would hold tens of megabytes.
constexpr std::size_t MaxKeptRasterBytes = std::size_t{1} << 20;
// What a line rasteriser holds for each pixel of a band with its union: coverage, what is hidden,
// insides, and each pixel's owner and count.
constexpr std::size_t KeptBytesPerPixel = 11;

// Work units (about a nanosecond each) that are worth another thread: about 0.2 ms, against the
// 14 µs that waking a sleeping thread costs the waker at the median on this kind of host
// (measured with RenderWorkers' own semaphores), so a thread's waking costs under a tenth of the
// work it takes on.
constexpr std::uint64_t WorkPerThread = 200'000;

struct Target {
    std::uint8_t* pixels;
    std::size_t bytesPerLine;
    int width;
};

bool Reaches(const LineRun& run, int top, int bottom) {
    return run.bottom >= top && run.top < bottom;
}

// The run's strokes that touch the band, worked out into lines' coverage.
void CoverRun(const LineRun& run, LineRaster& lines, int band) {
    lines.BeginRun(run);
    if (run.whole) lines.CoverAll();
    for (const StrokePiece& piece : run.pieces) {
        // Strokes touching the band start in it or at most span bands before it.
        const int from = band - piece.span;
        const auto first = std::partition_point(piece.bands.begin(), piece.bands.end(),
                                                [from](StrokeBands b) { return b.first < from; });
        for (auto b = first; b != piece.bands.end() && b->first <= band; ++b) {
            if (b->last >= band) lines.AddStroke(piece.strokes[b - piece.bands.begin()]);
        }
    }
}

// Rasterisers one worker keeps from band to band, and from one drawing to the next: one for
// fills, and one for lines at each depth of runs hidden under others.
class Rasters {
  public:
    explicit Rasters(const Target& target)
        : target_(target), fills_(target.pixels, target.bytesPerLine, target.width) {}

    int Width() const { return target_.width; }

    // Whether the line rasterisers made so far, for bands of this many rows, are small enough to
    // keep for the next drawing.
    bool Keepable(int bandRows) const {
        const std::size_t raster = KeptBytesPerPixel *
                                   static_cast<std::size_t>(target_.width + 2 * CoverageGroup) *
                                   static_cast<std::size_t>(bandRows);
        return kept_.size() * raster <= MaxKeptRasterBytes;
    }

    // Draws from now on into another picture of the same width.
    void Retarget(const Target& target) {
        target_ = target;
        fills_.Retarget(target.pixels, target.bytesPerLine);
        for (LineRaster& lines : kept_) lines.Retarget(target.pixels, target.bytesPerLine);
    }

    FillRaster& Fills() { return fills_; }

    LineRaster& At(std::size_t depth) {
        while (kept_.size() <= depth) {
            kept_.emplace_back(target_.pixels, target_.bytesPerLine, target_.width);
        }
        return kept_[depth];
    }

  private:
    Target target_;
    FillRaster fills_;
    std::deque<LineRaster> kept_;
};

// A band of rows top to bottom - 1 being drawn.
struct Band {
    const DrawPlan& plan;
    const Target& target;
    Rasters& rasters;
    int index, top, bottom;
    int deepest;  // runs hidden under others at most
};

// Rows top to bottom - 1 in the background colour. White, every document's, is one byte repeated
// (alpha included): memset writes it at the memory's full speed, where a loop of pixels takes
// about twice as long on a large picture.
void PaintBackground(MovieColor background, const Target& target, int top, int bottom) {
    const QRgb fill = qRgb(background.R, background.G, background.B);
    const bool white = background.R == 255 && background.G == 255 && background.B == 255;
    for (int row = top; row < bottom; ++row) {
        std::uint8_t* line = target.pixels + static_cast<std::size_t>(row) * target.bytesPerLine;
        if (white) {
            std::memset(line, 255, static_cast<std::size_t>(target.width) * sizeof(QRgb));
        } else {
            auto* pixels = reinterpret_cast<QRgb*>(line);
            std::fill(pixels, pixels + target.width, fill);
        }
    }
}

// Lays one step over the band.
void LayStep(const Band& band, const DrawStep& step, LineRaster& lines) {
    if (step.fill) {
        for (const FillArea& area : band.plan.fills[step.index].areas) {
            band.rasters.Fills().Draw(area, band.index, band.top, band.bottom);
        }
        return;
    }
    const LineRun& run = band.plan.runs[step.index];
    if (!Reaches(run, band.top, band.bottom)) return;
    CoverRun(run, lines, band.index);
    lines.EndRun();
}

// The last of steps first to end - 1 that is an opaque run reaching the band, when one before it
// reaches the band too; else none.
std::optional<std::size_t> CoveringStep(const Band& band, std::size_t first, std::size_t end) {
    const DrawPlan& plan = band.plan;
    const auto reaches = [&](const DrawStep& step) {
        return step.fill || Reaches(plan.runs[step.index], band.top, band.bottom);
    };
    for (std::size_t s = end; s-- > first;) {
        const DrawStep& step = plan.steps[s];
        if (step.fill || plan.runs[step.index].alpha != 255 || !reaches(step)) continue;
        const auto steps = plan.steps.begin();
        const bool any = std::any_of(steps + static_cast<std::ptrdiff_t>(first),
                                     steps + static_cast<std::ptrdiff_t>(s), reaches);
        return any ? std::optional(s) : std::nullopt;
    }
    return std::nullopt;
}

// Lays steps first to end - 1 with lines, whose runs start from what the runs above hide. The
// top opaque run is worked out first: where it covers pixels wholly, nothing under it shows, so
// the steps under it pass over those pixels, and over the whole band when it covers all of it,
// as a pen drawn over and over does. The steps under it are drawn so in turn, a few deep.
void LaySteps(const Band& band, std::size_t first, std::size_t end, LineRaster& lines, int depth) {
    const std::optional<std::size_t> cover =
        depth < band.deepest ? CoveringStep(band, first, end) : std::nullopt;
    if (cover) {
        CoverRun(band.plan.runs[band.plan.steps[*cover].index], lines, band.index);
        LineRaster& under = band.rasters.At(static_cast<std::size_t>(depth) + 1);
        if (!under.StartBandUnder(lines)) LaySteps(band, first, *cover, under, depth + 1);
        lines.EndRun();
        first = *cover + 1;
    }
    for (std::size_t s = first; s < end; ++s) LayStep(band, band.plan.steps[s], lines);
}

void DrawBand(const DrawPlan& plan, MovieColor background, const Target& target, Rasters& rasters,
              int index) {
    const Band band{plan,
                    target,
                    rasters,
                    index,
                    index * plan.bandRows,
                    std::min(plan.picture.height(), (index + 1) * plan.bandRows),
                    HidingDepth(plan.picture.width(), plan.bandRows)};
    PaintBackground(background, target, band.top, band.bottom);
    LineRaster& lines = rasters.At(0);
    lines.StartBand(band.top, band.bottom);
    LaySteps(band, 0, plan.steps.size(), lines, 0);
}

}  // namespace

int BandRows(int height, bool fills) {
    const int rows = fills ? std::max(MinFillBandRows, (height + MaxFillBands - 1) / MaxFillBands)
                           : std::max(MinLineBandRows, (height + MaxLineBands - 1) / MaxLineBands);
    // A power of two, so that a row's band is found by a shift.
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(rows)));
}

int BandCount(int height, int bandRows) { return (height + bandRows - 1) / bandRows; }

void DrawPlanned(const DrawPlan& plan, MovieColor background, QImage& picture, int threads, int top,
                 int bottom) {
    const int first = top / plan.bandRows;
    const int end = bottom / plan.bandRows + 1;
    const int bands = end - first;
    // Taken once here: the workers touch only the pixels, never the image itself.
    const Target target{picture.bits(), static_cast<std::size_t>(picture.bytesPerLine()),
                        picture.width()};
    std::atomic<int> next{first};
    const std::function<void()> work = [&] {
        // Every band leaves its rasterisers' buffers as it found them, so the next drawing of a
        // picture as wide can take them on.
        thread_local std::unique_ptr<Rasters> kept;
        if (kept && kept->Width() == target.width) {
            kept->Retarget(target);
        } else {
            kept = std::make_unique<Rasters>(target);
        }
        try {
            for (int band = next++; band < end; band = next++) {
                DrawBand(plan, background, target, *kept, band);
            }
        } catch (...) {
            kept.reset();  // its buffers may be left part drawn
            throw;
        }
        if (!kept->Keepable(plan.bandRows)) kept.reset();
    };
    const int wanted = RenderThreads(threads);
    // Waking a thread costs more than a little drawing: one for each share of the work.
    const auto shares = static_cast<int>(std::min<std::uint64_t>(
        plan.work / WorkPerThread + 1, static_cast<std::uint64_t>(MaxRenderThreads)));
    const int workers = std::clamp(std::min({wanted, bands, shares}), 1, MaxRenderThreads);
    RunOnWorkers(workers - 1, work);
}

}  // namespace nubiro
