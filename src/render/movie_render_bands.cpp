#include "render/movie_render_bands.h"

#include <QPainter>
#include <algorithm>
#include <atomic>
#include <bit>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "render/movie_render_lines.h"
#include "render/render_workers.h"

namespace nubiro {

namespace {

// Fills are drawn by the toolkit's painter once for each band, which costs the same for a band of
// few rows as for one of many: they take few tall bands. Lines cost what their rows cost, so
// short bands share them out evenly, also to a thread that starts late.
constexpr int MinFillBandRows = 16;
constexpr int MaxFillBands = 64;
constexpr int MinLineBandRows = 8;
constexpr int MaxLineBands = 256;  // a stroke's bands are kept in a byte

// Work units (about a nanosecond each) that are worth another thread.
constexpr std::uint64_t WorkPerThread = 200'000;

struct Target {
    std::uint8_t* pixels;
    std::size_t bytesPerLine;
    int width;
};

// The fills through the toolkit's painter on an image made of the band's rows alone. Each
// band takes its own copy of the outlines, whose cached forms must not be shared by threads.
void DrawFills(const FillLayer& layer, const Target& target, int top, int bottom) {
    QImage band(target.pixels + static_cast<std::size_t>(top) * target.bytesPerLine, target.width,
                bottom - top, static_cast<qsizetype>(target.bytesPerLine), QImage::Format_RGB32);
    QPainter painter(&band);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(layer.toDevice * QTransform::fromTranslate(0, -top));
    for (const auto& [colour, outline] : layer.outlines) {
        QPainterPath own;
        own.addPath(outline);
        painter.fillPath(own, colour);
    }
}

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

// Lays one step over the band's rows top to bottom - 1.
void LayStep(const DrawPlan& plan, const DrawStep& step, const Target& target, LineRaster& lines,
             int band, int top, int bottom) {
    if (step.fill) {
        DrawFills(plan.fills[step.index], target, top, bottom);
        return;
    }
    const LineRun& run = plan.runs[step.index];
    if (!Reaches(run, top, bottom)) return;
    CoverRun(run, lines, band);
    lines.EndRun();
}

// The last step that is an opaque run reaching the band, when some step before it reaches the
// band too; else none.
std::optional<std::size_t> CoveringStep(const DrawPlan& plan, int top, int bottom) {
    for (std::size_t s = plan.steps.size(); s-- > 0;) {
        const DrawStep& step = plan.steps[s];
        if (step.fill) continue;
        const LineRun& run = plan.runs[step.index];
        if (run.alpha != 255 || !Reaches(run, top, bottom)) continue;
        const auto below = plan.steps.begin() + static_cast<std::ptrdiff_t>(s);
        const bool any = std::any_of(plan.steps.begin(), below, [&](const DrawStep& under) {
            return under.fill || Reaches(plan.runs[under.index], top, bottom);
        });
        return any ? std::optional(s) : std::nullopt;
    }
    return std::nullopt;
}

void DrawBand(const DrawPlan& plan, MovieColor background, const Target& target, int band) {
    const int top = band * plan.bandRows;
    const int bottom = std::min(plan.picture.height(), top + plan.bandRows);
    const QRgb fill = qRgb(background.R, background.G, background.B);
    for (int row = top; row < bottom; ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(target.pixels +
                                               static_cast<std::size_t>(row) * target.bytesPerLine);
        std::fill(pixels, pixels + target.width, fill);
    }
    LineRaster lines(target.pixels, target.bytesPerLine, target.width, top, bottom);
    std::size_t next = 0;
    // The top opaque run is worked out first: where it covers pixels wholly, nothing under it
    // shows, so the steps under it pass over those pixels, and over the whole band when it
    // covers all of it, as a pen drawn over and over does.
    if (const std::optional<std::size_t> cover = CoveringStep(plan, top, bottom)) {
        CoverRun(plan.runs[plan.steps[*cover].index], lines, band);
        LineRaster under(target.pixels, target.bytesPerLine, target.width, top, bottom);
        if (!under.HideUnder(lines)) {
            for (std::size_t s = 0; s < *cover; ++s) {
                LayStep(plan, plan.steps[s], target, under, band, top, bottom);
            }
        }
        lines.EndRun();
        next = *cover + 1;
    }
    for (std::size_t s = next; s < plan.steps.size(); ++s) {
        LayStep(plan, plan.steps[s], target, lines, band, top, bottom);
    }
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
        for (int band = next++; band < end; band = next++) {
            DrawBand(plan, background, target, band);
        }
    };
    const int wanted =
        threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    // Waking a thread costs more than a little drawing: one for each share of the work.
    const auto shares = static_cast<int>(std::min<std::uint64_t>(
        plan.work / WorkPerThread + 1, static_cast<std::uint64_t>(MaxRenderThreads)));
    const int workers = std::clamp(std::min({wanted, bands, shares}), 1, MaxRenderThreads);
    RunOnWorkers(workers - 1, work);
}

}  // namespace nubiro
