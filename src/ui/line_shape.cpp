/*
 * Paints one line on a transparent overlay that is kept the size of its container. The setters
 * store an end, the width or the colour and ask for a repaint; paintEvent then computes the line's
 * coverage for the visible part, tints it and draws it as an image. Ends and width are held in the
 * widget's logical units and scaled to screen pixels only while painting.
 */
#include "ui/line_shape.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "render/movie_render_coverage.h"
#include "ui/picture.h"

namespace nubiro {

LineShape::LineShape(QWidget* container) : QWidget(container) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(container->rect());
    // The container's resizes are seen through this filter; without it the overlay would keep its
    // first size and cut the line off.
    container->installEventFilter(this);
}

void LineShape::SetEnd1(QPoint at) {
    end1_ = at;
    update();
}

void LineShape::SetEnd2(QPoint at) {
    end2_ = at;
    update();
}

void LineShape::SetBorderWidth(double width) {
    borderWidth_ = width;
    update();
}

void LineShape::SetBorderColor(std::int32_t rgb) {
    borderColor_ = rgb;
    update();
}

bool LineShape::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    // Never consumes the event, so the container still handles its own resize.
    return false;
}

// Laid with the renderer's own coverage, as the movie will draw the line: smooth, round-ended
// and at least a pixel of the screen wide. Only the pixels the line reaches in the part to paint
// are worked out, worked out from the part's corner.
void LineShape::paintEvent(QPaintEvent* event) {
    const double ratio = devicePixelRatioF();
    // Half the width in screen pixels, plus half a pixel for the soft edge. A width of 4 at ratio
    // 1 gives 2.5; a width of 0.2 is raised to 1 and gives 1.
    const double reach = std::max(borderWidth_ * ratio, 1.0) / 2 + 0.5;
    const QPointF from = QPointF(end1_) * ratio;
    const QPointF to = QPointF(end2_) * ratio;
    // An enlarged canvas makes this widget far larger than the viewport that shows it.
    const QRect shown = event->rect().intersected(visibleRegion().boundingRect());
    const QRectF asked(QPointF(shown.topLeft()) * ratio, QSizeF(shown.size()) * ratio);
    // The second end may lie left of or above the first, hence normalized(). The margin also gives
    // a level or upright line, whose box is flat, an area to paint.
    const QRect pixels = QRectF(from, to)
                             .normalized()
                             .adjusted(-reach, -reach, reach, reach)
                             .toAlignedRect()
                             .intersected(asked.toAlignedRect());
    if (pixels.isEmpty()) return;
    // Rows carry CoverageGroup spare bytes past the last pixel, so step from row to row by stride,
    // not by the width.
    const std::size_t stride = static_cast<std::size_t>(pixels.width()) + CoverageGroup;
    std::vector<std::uint8_t> coverage(stride * static_cast<std::size_t>(pixels.height()), 0);
    const QPointF v = to - from;
    const double length2 = QPointF::dotProduct(v, v);
    // The start is measured from the corner of the computed part. When both ends coincide the
    // squared length is 0, and its inverse is passed as 0 instead of dividing by it.
    const StrokeFrame frame{static_cast<float>(from.x() - pixels.left()),
                            static_cast<float>(from.y() - pixels.top()),
                            static_cast<float>(v.x()),
                            static_cast<float>(v.y()),
                            length2 > 0 ? static_cast<float>(1 / length2) : 0.0f,
                            static_cast<float>(reach)};
    FastestKernels().kernel(frame, 0, pixels.height() - 1, 0, pixels.width() - 1, coverage.data(),
                            stride);
    QImage line(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    const QColor colour = ColorOf(borderColor_);
    for (int y = 0; y < pixels.height(); ++y) {
        const std::uint8_t* levels = coverage.data() + static_cast<std::size_t>(y) * stride;
        auto* row = reinterpret_cast<QRgb*>(line.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // Coverage serves as the alpha, and the image format needs the colour multiplied by
            // it.
            row[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), levels[x]));
        }
    }
    // Keeps image pixels and screen pixels one to one: at ratio 2, a part starting at pixel 30 is
    // drawn at 15.
    line.setDevicePixelRatio(ratio);
    QPainter(this).drawImage(QPointF(pixels.topLeft()) / ratio, line);
}

}  // namespace nubiro
