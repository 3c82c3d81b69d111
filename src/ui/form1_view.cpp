// The wheel over the view: it scrolls the canvas, down and up, or across with Shift, by a tenth
// of the view a notch.
#include <QScrollBar>
#include <QWheelEvent>

#include "document/rounding.h"
#include "ui/form1.h"
#include "ui/picture.h"

namespace nubiro {

namespace {

// One notch of a usual wheel; finer wheels send parts of it.
constexpr double NotchAngle = 120;

// A turn of the wheel towards the user (a negative angle) shows what lies further down.
void ScrollBy(QScrollBar* bar, int angle, int pixels) {
    const int step = pixels != 0 ? pixels : RoundHalfEven(angle / NotchAngle * bar->singleStep());
    bar->setValue(bar->value() - step);
}

}  // namespace

bool Form1::WheelTurned(QObject* watched, QWheelEvent* event) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const bool onView = widget != nullptr && (widget == PicS || PicS->isAncestorOf(widget));
    if (!onView && watched != HScroll1 && watched != VScroll1) return false;
    const QPoint angle = event->angleDelta();
    const QPoint pixels = event->pixelDelta();
    // Shift, or a bar across, takes the wheel's turns across; a wheel that turns across by
    // itself (a touchpad) scrolls across anyway.
    if (event->modifiers().testFlag(Qt::ShiftModifier) || watched == HScroll1) {
        ScrollBy(HScroll1, angle.y() != 0 ? angle.y() : angle.x(),
                 pixels.y() != 0 ? pixels.y() : pixels.x());
    } else {
        ScrollBy(HScroll1, angle.x(), pixels.x());
        ScrollBy(VScroll1, angle.y(), pixels.y());
    }
    return true;
}

}  // namespace nubiro
