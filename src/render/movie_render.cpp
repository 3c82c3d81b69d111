#include "render/movie_render.h"

#include <algorithm>
#include <cmath>

#include "document/movie_reach.h"
#include "render/movie_render_bands.h"
#include "render/movie_render_plan.h"
#include "render/movie_render_shape.h"

namespace nubiro {

namespace {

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
    const QRect all(QPoint(0, 0), picture.size());
    const QRect rows = clip ? clip->intersected(all) : all;
    if (rows.isEmpty()) return true;
    // Nothing is clipped to the stage: what lies beyond it shows in the margins, as in players.
    const QTransform stage = ShowAllTransform(movie.Stage, picture.size());
    DrawPlan plan;
    plan.picture = picture.size();
    plan.bandRows = BandRows(picture.height(), DrawsFills(movie));
    // Whole bands are drawn: strokes that touch none of them are left out of the plan.
    plan.drawnTop = rows.top() / plan.bandRows * plan.bandRows;
    plan.drawnBottom = (rows.bottom() / plan.bandRows + 1) * plan.bandRows - 1;
    for (const PlacedShape& placed : movie.DisplayList) {
        if (!PlanShape(plan, PlacementTransform(placed.Matrix) * stage, movie.Shapes[placed.Shape],
                       threads)) {
            return false;
        }
    }
    DrawPlanned(plan, movie.Background, picture, threads, rows.top(), rows.bottom());
    return true;
}

QSize StageSize(const Movie& movie, double scale) {
    const QSizeF pixels = StagePixels(movie.Stage) * scale;
    const auto side = [](double length) {
        return static_cast<int>(std::clamp(std::round(length), 1.0, 1e9));
    };
    return {side(pixels.width()), side(pixels.height())};
}

}  // namespace nubiro
