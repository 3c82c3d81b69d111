#include "render/movie_render_bands.h"

#include <QPainter>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "render/movie_render_lines.h"
#include "render/render_workers.h"

namespace nubiro {

namespace {

constexpr int MinBandRows = 16;
constexpr int MaxBands = 64;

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
    for (const DrawStep& step : plan.steps) {
        if (step.fill) {
            DrawFills(plan.fills[step.index], target, top, bottom);
            continue;
        }
        const LineRun& run = plan.runs[step.index];
        if (run.bottom < top || run.top >= bottom) continue;
        lines.BeginRun(run);
        if (run.whole) lines.CoverAll();
        for (std::size_t i = run.firstStroke; i < run.endStroke; ++i) {
            const StrokeBands bands = plan.strokeBands[i];
            if (bands.first <= band && bands.last >= band) lines.AddStroke(plan.strokes[i]);
        }
        lines.EndRun();
    }
}

}  // namespace

int BandRows(int height) { return std::max(MinBandRows, (height + MaxBands - 1) / MaxBands); }

int BandCount(int height) { return (height + BandRows(height) - 1) / BandRows(height); }

void DrawPlanned(const DrawPlan& plan, MovieColor background, QImage& picture, int threads) {
    const int bands = BandCount(picture.height());
    // Taken once here: the workers touch only the pixels, never the image itself.
    const Target target{picture.bits(), static_cast<std::size_t>(picture.bytesPerLine()),
                        picture.width()};
    std::atomic<int> next{0};
    const std::function<void()> work = [&] {
        for (int band = next++; band < bands; band = next++) {
            DrawBand(plan, background, target, band);
        }
    };
    const int wanted =
        threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    const int workers = std::clamp(std::min(wanted, bands), 1, MaxRenderThreads);
    RunOnWorkers(workers - 1, work);
}

}  // namespace nubiro
