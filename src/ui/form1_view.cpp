// The view's zoom, and the wheel over the view: it scrolls the canvas, down and up, or across
// with Shift, by a tenth of the view a notch, and zooms about the pointer with Ctrl.
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "document/rounding.h"
#include "document/session.h"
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

void Form1::ZoomTo(int percent) { ZoomAround(percent, QPointF(PicS->width(), PicS->height()) / 2); }

void Form1::ZoomIn() {
    const auto next = std::upper_bound(ZoomLevels.begin(), ZoomLevels.end(), zoomPercent_);
    if (next != ZoomLevels.end()) ZoomTo(*next);
}

void Form1::ZoomOut() {
    const auto next = std::lower_bound(ZoomLevels.begin(), ZoomLevels.end(), zoomPercent_);
    if (next != ZoomLevels.begin()) ZoomTo(*(next - 1));
}

// The canvas point under the anchor stays under it, as far as the scroll bars' reach allows; a
// canvas that the viewport holds whole across (or down) is centred that way instead.
void Form1::ZoomAround(int percent, QPointF anchor) {
    if (percent == zoomPercent_ || StrokeUnderWay()) {
        CheckZoomLevel();  // the menu checks a level as it is chosen, even one refused here
        return;
    }
    const QPointF canvasPoint = (anchor - QPointF(PicB->pos())) / Zoom();
    zoomPercent_ = percent;
    // A screen pixel of the enlarged view is this part of a canvas pixel.
    PointGrid = std::max(1, percent / 100);
    SizeView();
    const QSize view = ViewSize();
    const QPointF place = anchor - canvasPoint * Zoom();
    const auto value = [](int viewport, int length, double left) {
        return length <= viewport ? length
                                  : HalfOf(viewport) + HalfOf(length) - RoundHalfEven(left);
    };
    HScroll1->setValue(value(PicS->width(), view.width(), place.x()));
    VScroll1->setValue(value(PicS->height(), view.height(), place.y()));
    // The values may not have changed, the view's size has.
    ScrollHorizontally(HScroll1->value());
    ScrollVertically(VScroll1->value());
    CheckZoomLevel();
    ShowVisiblePart();
    ShowOverlayStrokes();  // the strokes the display does not show yet, at the new zoom
    mZoomIn->setEnabled(percent < ZoomLevels.back());
    mZoomOut->setEnabled(percent > ZoomLevels.front());
    ShowToolCursor();
}

void Form1::CheckZoomLevel() {
    for (std::size_t i = 0; i < ZoomLevels.size(); ++i) {
        mZoomLevels[i]->setChecked(ZoomLevels[i] == zoomPercent_);
    }
}

bool Form1::WheelTurned(QObject* watched, QWheelEvent* event) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const bool onView = widget != nullptr && (widget == PicS || PicS->isAncestorOf(widget));
    if (!onView && watched != HScroll1 && watched != VScroll1) return false;
    const QPoint angle = event->angleDelta();
    const QPoint pixels = event->pixelDelta();
    if (StrokeUnderWay()) return true;  // the overlay shows the view as the stroke began
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // A fine wheel zooms once its turns make a notch.
        zoomWheelAngle_ += angle.y();
        if (onView && std::abs(zoomWheelAngle_) >= NotchAngle) {
            const QPointF anchor = widget->mapTo(PicS, event->position());
            const int notch = zoomWheelAngle_ > 0 ? 1 : -1;
            zoomWheelAngle_ = 0;
            const auto at = std::find(ZoomLevels.begin(), ZoomLevels.end(), zoomPercent_);
            const auto level = at - ZoomLevels.begin() + notch;
            if (level >= 0 && level < static_cast<int>(ZoomLevels.size())) {
                ZoomAround(ZoomLevels[static_cast<std::size_t>(level)], anchor);
            }
        }
        return true;
    }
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
