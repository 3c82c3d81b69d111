// The eraser's cursor is drawn at the size of its reach on the screen, in the screen's own
// pixels; a white ring round the black outline keeps it visible on a black drawing.
#include "ui/canvas_cursors.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "document/stroke.h"

namespace nubiro {

QCursor PenCursor() { return QCursor(Qt::CrossCursor); }

QCursor EraserCursor(double zoom, double deviceRatio) {
    // The square runs EraserReach − 1 canvas pixels from the hot spot; the outline covers the
    // device pixels at both of its ends, ringed by white a logical pixel wide.
    const int reach =
        std::max(1, static_cast<int>(std::lround((EraserReach - 1) * zoom * deviceRatio)));
    const int ring = std::max(1, static_cast<int>(std::lround(deviceRatio)));
    const int side = reach + 1 + 2 * ring;
    QPixmap shape(side, side);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    const QRect outline(ring, ring, reach + 1, reach + 1);
    painter.fillRect(QRect(0, 0, side, side), Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(outline.adjusted(1 + ring, 1 + ring, -1 - ring, -1 - ring), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::black);
    painter.drawRect(outline.adjusted(0, 0, -1, -1));
    painter.end();
    shape.setDevicePixelRatio(deviceRatio);
    const int hot = static_cast<int>(std::lround(ring / deviceRatio));
    return QCursor(shape, hot, hot);
}

}  // namespace nubiro
