#include "render/movie_render_shape.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "render/movie_render_fill.h"

namespace nubiro {

namespace {

constexpr double CurveTolerance = 0.1;  // device pixels a flattened curve may stray
constexpr int MaxCurvePieces = 256;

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
    const int pieces = std::isfinite(wanted)
                           ? static_cast<int>(std::clamp(wanted, 1.0, double{MaxCurvePieces}))
                           : 1;
    QPointF last = from;
    for (int i = 1; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        const QPointF next = (1 - t) * (1 - t) * from + 2 * t * (1 - t) * control + t * t * to;
        lines.AddStroke(last, next);
        last = next;
    }
}

// Players draw a group's lines by style number, each style's edges as one path whatever the
// order of the records, so a stroke of a lower style lies under one of a higher style even when
// it was drawn later.
void DrawLines(LineRaster& lines, const QTransform& toDevice, std::span<const ShapeEdge> edges,
               const StyleGroup& group) {
    // The edges of each style together, in record order: a counting sort by style number.
    std::vector<std::size_t> styleStart(group.Lines.size() + 2, 0);
    for (const ShapeEdge& edge : edges) {
        if (LineOf(group, edge.LineStyle) != nullptr) ++styleStart[edge.LineStyle + 1];
    }
    for (std::size_t style = 1; style < styleStart.size(); ++style) {
        styleStart[style] += styleStart[style - 1];
    }
    std::vector<const ShapeEdge*> byStyle(styleStart.back());
    std::vector<std::size_t> next(styleStart.begin(), styleStart.end() - 1);
    for (const ShapeEdge& edge : edges) {
        if (LineOf(group, edge.LineStyle) != nullptr) byStyle[next[edge.LineStyle]++] = &edge;
    }
    const double deviceScale = std::sqrt(std::abs(toDevice.determinant()));
    for (std::size_t style = 1; style <= group.Lines.size(); ++style) {
        if (styleStart[style] == styleStart[style + 1]) continue;
        const LineStyle& line = group.Lines[style - 1];
        lines.BeginRun(qRgb(line.Color.R, line.Color.G, line.Color.B), line.Color.A,
                       HalfWidth(line, deviceScale));
        for (std::size_t i = styleStart[style]; i < styleStart[style + 1]; ++i) {
            const ShapeEdge& edge = *byStyle[i];
            const QPointF from = toDevice.map(QPointF(edge.FromX, edge.FromY));
            const QPointF to = toDevice.map(QPointF(edge.ToX, edge.ToY));
            if (edge.Curved) {
                AddCurve(lines, from, toDevice.map(QPointF(edge.ControlX, edge.ControlY)), to);
            } else {
                lines.AddStroke(from, to);
            }
        }
        lines.EndRun();
    }
}

void DrawFills(QImage& image, const QTransform& toDevice, std::span<const ShapeEdge> edges,
               const StyleGroup& group) {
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
        const auto edges = all.subspan(group.FirstEdge, group.EndEdge - group.FirstEdge);
        DrawFills(image, toDevice, edges, group);
        DrawLines(lines, toDevice, edges, group);
    }
}

}  // namespace nubiro
