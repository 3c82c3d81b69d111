// The eraser's cursor is drawn at the size of its reach; a white ring round the black outline
// keeps it visible on a black drawing.
#include "ui/canvas_cursors.h"

#include <QPainter>
#include <QPixmap>

#include "document/stroke.h"

namespace nubiro {

QCursor PenCursor() { return QCursor(Qt::CrossCursor); }

QCursor EraserCursor() {
    // One pixel of white ring on every side of the reach.
    constexpr int Ring = 1;
    QPixmap shape(EraserReach + 2 * Ring, EraserReach + 2 * Ring);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    painter.setPen(Qt::white);
    painter.drawRect(0, 0, shape.width() - 1, shape.height() - 1);
    painter.drawRect(Ring + 1, Ring + 1, EraserReach - 3, EraserReach - 3);
    painter.setPen(Qt::black);
    painter.drawRect(Ring, Ring, EraserReach - 1, EraserReach - 1);
    painter.end();
    return QCursor(shape, Ring, Ring);
}

}  // namespace nubiro
