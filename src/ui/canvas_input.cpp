#include "ui/canvas_input.h"

#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTabletEvent>

#include "document/stroke.h"

namespace nubiro {

CanvasSample SampleAt(QPointF frame, double zoom) {
    CanvasSample sample;
    sample.At = {PointOnGrid(frame.x() / zoom), PointOnGrid(frame.y() / zoom)};
    sample.OffCanvas = frame.x() < 0 || frame.y() < 0;
    return sample;
}

CanvasInput::CanvasInput(QFrame* frame, std::function<double()> zoom)
    : QObject(frame),
      frame_(frame),
      inside_(frame->contentsRect().topLeft()),
      zoom_(std::move(zoom)) {
    frame->installEventFilter(this);
}

// The modifiers held now: Shift held down after the press counts at the next move.
CanvasSample CanvasInput::Sample(QPointF at) const {
    CanvasSample sample = SampleAt(at - inside_, zoom_());
    sample.Modifiers = QGuiApplication::keyboardModifiers();
    return sample;
}

// The mouse's events go on to the frame as well; a tablet's are taken here, so that no mouse
// events are made from them.
bool CanvasInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != frame_) return false;
    // The frame's inside is found once a stroke, not at every move.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TabletPress) {
        inside_ = frame_->contentsRect().topLeft();
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            CanvasSample sample = Sample(mouse->position());
            sample.Button = mouse->button();
            if (event->type() == QEvent::MouseButtonPress) emit Pressed(sample);
            if (event->type() == QEvent::MouseMove) emit Moved(sample);
            if (event->type() == QEvent::MouseButtonRelease) emit Released(sample);
            return false;
        }
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease: {
            auto* tablet = static_cast<QTabletEvent*>(event);
            CanvasSample sample = Sample(tablet->position());
            sample.Button = tablet->button();
            sample.Pressure = tablet->pressure();
            sample.EraserEnd = tablet->pointerType() == QPointingDevice::PointerType::Eraser;
            if (event->type() == QEvent::TabletPress) emit Pressed(sample);
            if (event->type() == QEvent::TabletMove) emit Moved(sample);
            if (event->type() == QEvent::TabletRelease) emit Released(sample);
            tablet->accept();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace nubiro
