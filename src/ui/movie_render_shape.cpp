/*
 * Paints a shape one style group at a time. The group's range of edges goes first to DrawFills,
 * which paints areas straight onto the image under the painter's transform, and then to DrawLines,
 * which maps the points itself and hands strokes in device pixels to the raster. Style numbers
 * count from 1 within their group.
 */
#include "ui/movie_render_shape.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <span>

#include "ui/movie_render_fill.h"

namespace nubiro {

namespace {

constexpr double CurveTolerance = 0.1;  // device pixels a flattened curve may stray
constexpr int MaxCurvePieces = 256;

// Number 0, or one past the group's styles, gives null, and DrawLines skips such an edge. With two
// styles, 1 and 2 give entries 0 and 1, and 3 gives null.
const LineStyle* LineOf(const StyleGroup& group, std::uint16_t number) {
    return number >= 1 && number <= group.Lines.size() ? &group.Lines[number - 1] : nullptr;
}

// A line narrower than a device pixel, or a hairline, is drawn one pixel wide, as players draw
// them. Widths follow the transform's mean scale.
double HalfWidth(const LineStyle& style, double deviceScale) {
    return std::max(style.Width * deviceScale, 1.0) / 2;
}

// A quadratic curve as straight pieces, fine enough that none strays visibly.
void AddCurve(LineRaster& lines, QPointF from, QPointF control, QPointF to) {
    const QPointF bend = from - 2 * control + to;
    const double deviation = std::hypot(bend.x(), bend.y());
    const double wanted = std::ceil(std::sqrt(deviation / (8 * CurveTolerance)));
    // A control point midway between the ends makes the bend zero, and the lower bound still gives
    // one piece. The upper bound caps the work on a huge curve before the cast to int.
    const int pieces = static_cast<int>(std::clamp(wanted, 1.0, double{MaxCurvePieces}));
    QPointF last = from;
    for (int i = 1; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        const QPointF next = (1 - t) * (1 - t) * from + 2 * t * (1 - t) * control + t * t * to;
        lines.AddStroke(last, next);
        last = next;
    }
}

// Styles are told apart by address, and an edge without a line style does not end the run: numbers
// 1, 1, 0, 2, 1 make three runs.
void DrawLines(LineRaster& lines, const QTransform& toDevice, std::span<const ShapeEdge> edges,
               const StyleGroup& group) {
    // The square root of the area scale: 2 across and 8 down gives 4. The absolute value allows
    // for a mirroring transform.
    const double deviceScale = std::sqrt(std::abs(toDevice.determinant()));
    const LineStyle* running = nullptr;
    for (const ShapeEdge& edge : edges) {
        const LineStyle* style = LineOf(group, edge.LineStyle);
        if (style == nullptr) continue;
        // A run ends where another style begins, so later lines lie over earlier ones.
        if (style != running) {
            if (running != nullptr) lines.EndRun();
            const MovieColor c = style->Color;
            lines.BeginRun(qRgb(c.R, c.G, c.B), c.A, HalfWidth(*style, deviceScale));
            running = style;
        }
        const QPointF from = toDevice.map(QPointF(edge.FromX, edge.FromY));
        const QPointF to = toDevice.map(QPointF(edge.ToX, edge.ToY));
        if (edge.Curved) {
            AddCurve(lines, from, toDevice.map(QPointF(edge.ControlX, edge.ControlY)), to);
        } else {
            lines.AddStroke(from, to);
        }
    }
    // The last run has no later style to end it.
    if (running != nullptr) lines.EndRun();
}

void DrawFills(QImage& image, const QTransform& toDevice, std::span<const ShapeEdge> edges,
               const StyleGroup& group) {
    // Without a solid fill nothing would be painted, so the outlines are not even built.
    if (std::none_of(group.Fills.begin(), group.Fills.end(),
                     [](const FillStyle& f) { return f.Solid; })) {
        return;
    }
    const auto outlines = FillOutlines(edges, group.Fills.size());
    if (outlines.empty()) return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toDevice);
    for (const auto& [style, outline] : outlines) {
        const FillStyle& fill = group.Fills[style - 1];
        const MovieColor c = fill.Color;
        if (fill.Solid) painter.fillPath(outline, QColor(c.R, c.G, c.B, c.A));
    }
}

}  // namespace

void DrawShape(QImage& image, LineRaster& lines, const QTransform& toDevice,
               const MovieShape& shape) {
    const std::span<const ShapeEdge> all(shape.Edges);
    for (const StyleGroup& group : shape.Groups) {
        // EndEdge is exclusive: 3 and 7 give the four edges 3 to 6. subspan does not check its
        // range, so both must lie within Edges, in that order.
        const auto edges = all.subspan(group.FirstEdge, group.EndEdge - group.FirstEdge);
        DrawFills(image, toDevice, edges, group);
        DrawLines(lines, toDevice, edges, group);
    }
}

}  // namespace nubiro
