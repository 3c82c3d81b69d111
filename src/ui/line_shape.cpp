#include "ui/line_shape.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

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
    return false;
}

void LineShape::paintEvent(QPaintEvent*) {
    // Smooth and at least a pixel of the screen wide, as the movie draws the line.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = std::max(borderWidth_, 1 / devicePixelRatioF());
    painter.setPen(QPen(ColorOf(borderColor_), width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(end1_, end2_);
}

}  // namespace nubiro
