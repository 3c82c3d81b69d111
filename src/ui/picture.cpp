// Picture: the box, its kept image and the pointer events in the inside's pixels.
#include "ui/picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace nubiro {

QColor ColorOf(std::int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

Picture::Picture(Border border, Drawing drawing, QWidget* parent)
    : QFrame(parent), keepsDrawing_(drawing == Drawing::Kept) {
    if (border == Border::Sunken) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
}

void Picture::SetBackColor(std::int32_t rgb) {
    backColor_ = rgb;
    update();
}

void Picture::CopyIn(const QImage& pixels) {
    QPainter painter(&Canvas());
    painter.drawImage(0, 0, pixels);
    update();
}

QPen Picture::PenOf(std::int32_t rgb) const {
    return QPen(ColorOf(rgb), drawWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Picture::PlotDot(QPointF at, std::int32_t rgb) {
    QPainter painter(&Canvas());
    painter.setPen(PenOf(rgb));
    painter.drawPoint(at);
    UpdateAround(at, at);
    position_ = at;
}

void Picture::LineTo(QPointF to, std::int32_t rgb) {
    QPainter painter(&Canvas());
    painter.setPen(PenOf(rgb));
    painter.drawLine(position_, to);
    UpdateAround(position_, to);
    position_ = to;
}

// Only the pixels a dot or line can have touched are painted again: one line piece per pointer
// move stays cheap on the largest canvas.
void Picture::UpdateAround(QPointF from, QPointF to) {
    const int reach = drawWidth_ / 2 + 2;
    const QRect touched = QRectF(from, to).normalized().toAlignedRect();
    update(touched.adjusted(-reach, -reach, reach, reach).translated(contentsRect().topLeft()));
}

void Picture::FillBox(QPoint corner, QPoint oppositeCorner, std::int32_t rgb) {
    QPainter painter(&Canvas());
    painter.fillRect(QRect(corner, oppositeCorner).normalized(), ColorOf(rgb));
    update();
}

void Picture::CapturePointer() { grabMouse(); }

void Picture::ReleasePointer() {
    if (mouseGrabber() == this) releaseMouse();
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), ColorOf(backColor_));
    if (keepsDrawing_) painter.drawImage(contentsRect().topLeft(), Canvas());
    if (!mark_.isEmpty()) DrawMark(painter);
    drawFrame(&painter);
}

// Black at the box's edge with white just inside it, so that it shows on any colour.
void Picture::DrawMark(QPainter& painter) const {
    const QRect box = mark_.translated(contentsRect().topLeft());
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(box.adjusted(1, 1, -2, -2));
}

void Picture::SetMark(QRect box) {
    mark_ = box;
    update();
}

// The kept image follows the inside's size (a hidden widget hears of its resizes only when it is
// shown, so the size is checked at every use) and keeps what was drawn at its top-left corner.
// It has the screen's own pixels, so what is drawn in it is as sharp as the screen shows;
// drawing in it is done in the widget's pixels all the same.
QImage& Picture::Canvas() {
    const double ratio = devicePixelRatioF();
    const QSize inside = contentsRect().size();
    const QSize device(static_cast<int>(std::lround(inside.width() * ratio)),
                       static_cast<int>(std::lround(inside.height() * ratio)));
    if (image_.size() != device || image_.devicePixelRatio() != ratio) {
        QImage resized(device, QImage::Format_RGB32);
        resized.setDevicePixelRatio(ratio);
        resized.fill(ColorOf(backColor_));
        if (!image_.isNull()) QPainter(&resized).drawImage(0, 0, image_);
        image_ = std::move(resized);
    }
    return image_;
}

QPointF Picture::Inside(const QMouseEvent* event) const {
    return event->position() - QPointF(contentsRect().topLeft());
}

void Picture::mousePressEvent(QMouseEvent* event) {
    const QPointF at = Inside(event);
    emit MouseDown(at.x(), at.y());
}

void Picture::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = Inside(event);
    emit MouseMove(at.x(), at.y());
}

// The capture ends with the last button, before anyone hears of the release.
void Picture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) ReleasePointer();
    const QPointF at = Inside(event);
    emit MouseUp(at.x(), at.y());
}

}  // namespace nubiro
