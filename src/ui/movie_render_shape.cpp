#include "ui/movie_render_shape.h"

#include <QPainterPath>
#include <cmath>
#include <span>

#include "ui/movie_render_fill.h"

namespace nubiro {

namespace {

QColor ColorOf(MovieColor c) { return QColor(c.R, c.G, c.B, c.A); }

const LineStyle* LineOf(const StyleGroup& group, std::uint16_t number) {
    return number >= 1 && number <= group.Lines.size() ? &group.Lines[number - 1] : nullptr;
}

// Device pixels per twip under the painter's transform, the mean of the two axes' factors.
double DeviceScale(const QPainter& painter) {
    return std::sqrt(std::abs(painter.transform().determinant()));
}

// Round caps and joins; a line narrower than a device pixel, or a hairline, is drawn one pixel
// wide, as players draw them.
QPen PenFor(const LineStyle& style, double deviceScale) {
    QPen pen(ColorOf(style.Color), style.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (style.Width * deviceScale < 1.0) {
        pen.setWidthF(1.0);
        pen.setCosmetic(true);
    }
    return pen;
}

// One run of edges in the same line style: the strokes, and the dots that edges of no length
// leave (a path drops them, a round cap would draw them).
struct LineRun {
    const LineStyle* style = nullptr;
    QPainterPath strokes;
    QPainterPath dots;

    void Add(const ShapeEdge& e) {
        const QPointF from(e.FromX, e.FromY);
        const QPointF to(e.ToX, e.ToY);
        if (!e.Curved && from == to) {
            dots.addEllipse(from, style->Width / 2.0, style->Width / 2.0);
            return;
        }
        if (e.NewPath || strokes.isEmpty() || strokes.currentPosition() != from) {
            strokes.moveTo(from);
        }
        if (e.Curved) {
            strokes.quadTo(e.ControlX, e.ControlY, e.ToX, e.ToY);
        } else {
            strokes.lineTo(to);
        }
    }

    void Draw(QPainter& painter, double deviceScale) {
        if (style == nullptr) return;
        const QPen pen = PenFor(*style, deviceScale);
        painter.strokePath(strokes, pen);
        if (!dots.isEmpty()) {
            if (pen.isCosmetic()) {
                // A dot one device pixel across, whatever the transform.
                painter.strokePath(dots, pen);
            } else {
                dots.setFillRule(Qt::WindingFill);
                painter.fillPath(dots, pen.color());
            }
        }
        *this = LineRun{};
    }
};

void DrawLines(QPainter& painter, std::span<const ShapeEdge> edges, const StyleGroup& group) {
    const double deviceScale = DeviceScale(painter);
    LineRun run;
    for (const ShapeEdge& edge : edges) {
        const LineStyle* style = LineOf(group, edge.LineStyle);
        if (style == nullptr) continue;
        // Records keep their order: a run ends where another style begins, so later lines lie
        // over earlier ones.
        if (style != run.style) {
            run.Draw(painter, deviceScale);
            run.style = style;
        }
        run.Add(edge);
    }
    run.Draw(painter, deviceScale);
}

void DrawFills(QPainter& painter, std::span<const ShapeEdge> edges, const StyleGroup& group) {
    for (const auto& [style, outline] : FillOutlines(edges, group.Fills.size())) {
        const FillStyle& fill = group.Fills[style - 1];
        if (fill.Solid) painter.fillPath(outline, ColorOf(fill.Color));
    }
}

}  // namespace

void DrawShape(QPainter& painter, const MovieShape& shape) {
    const std::span<const ShapeEdge> all(shape.Edges);
    for (const StyleGroup& group : shape.Groups) {
        const auto edges = all.subspan(group.FirstEdge, group.EndEdge - group.FirstEdge);
        DrawFills(painter, edges, group);
        DrawLines(painter, edges, group);
    }
}

}  // namespace nubiro
