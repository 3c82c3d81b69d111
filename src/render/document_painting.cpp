#include "render/document_painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cstdint>

#include "document/document.h"
#include "document/movie_reach.h"
#include "files/segments_by_style.h"

namespace nubiro {

namespace {

// The movie keeps a colour's three low bytes: red, green, blue.
QColor StyleColour(std::int32_t style) {
    const auto bits = static_cast<std::uint32_t>(StyleColor[style - 1]);
    return {static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 8 & 0xFF),
            static_cast<int>(bits >> 16 & 0xFF)};
}

// In twips. A path drops a line to where it already is, so a segment of no length, which the
// round caps show as a dot, is painted as that dot.
void PaintStyle(QPainter& painter, const SegmentsByStyle& sorted, std::int32_t style) {
    const double width = DrawnWidth(style) * double{TwipsPerPixel};
    QPainterPath lines;
    QPainterPath dots;
    TraceStyle(
        sorted, style,
        [&lines](std::int64_t x, std::int64_t y) {
            lines.moveTo(static_cast<double>(x), static_cast<double>(y));
        },
        [&lines, &dots, width](std::int64_t x, std::int64_t y) {
            const QPointF end(static_cast<double>(x), static_cast<double>(y));
            if (lines.currentPosition() == end) {
                dots.addEllipse(end, width / 2, width / 2);
            } else {
                lines.lineTo(end);
            }
        });
    const QColor colour = StyleColour(style);
    painter.strokePath(lines, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(dots, colour);
}

}  // namespace

void PaintDocument(QPainter& painter, const QRectF& target) {
    painter.save();
    painter.setClipRect(target);
    painter.translate(target.topLeft());
    const double scale = target.width() / (static_cast<double>(CanvasWidth) * TwipsPerPixel);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, static_cast<double>(CanvasWidth) * TwipsPerPixel,
                            static_cast<double>(CanvasHeight) * TwipsPerPixel),
                     Qt::white);
    const std::int32_t styles = MovieStyleCount();
    const SegmentsByStyle sorted(styles);
    for (std::int32_t style = 1; style <= styles; ++style) {
        if (!sorted.Empty(style)) PaintStyle(painter, sorted, style);
    }
    painter.restore();
}

}  // namespace nubiro
