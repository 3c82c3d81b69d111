#include "ui/line_shape.h"

#include <QEvent>
#include <QPainter>

#include "ui/picture.h"

namespace nubiro {

LineShape::LineShape(QWidget* container) : QWidget(container) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(container->rect());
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

void LineShape::SetBorderWidth(int width) {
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
    return false;
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(ColorOf(borderColor_), borderWidth_, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(end1_, end2_);
}

}  // namespace nubiro
