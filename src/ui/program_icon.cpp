/*
 * Draws the icon in memory, a thin frame and a thick zigzag in black on white; wrapping it in a
 * QPixmap requires a running QGuiApplication.
 */
#include "ui/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace nubiro {

QImage ProgramIconImage() {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    // With a one-pixel pen the frame covers pixels 1 to 30, leaving a white margin of one.
    painter.drawRect(1, 1, 29, 29);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(QPolygon({{6, 24}, {12, 8}, {18, 22}, {25, 7}}));
    return image;
}

QIcon ProgramIcon() { return QIcon(QPixmap::fromImage(ProgramIconImage())); }

}  // namespace nubiro
