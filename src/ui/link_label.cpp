#include "ui/link_label.h"

#include <QMouseEvent>

namespace nubiro {

LinkLabel::LinkLabel(const QString& caption, std::function<void()> onClick, QWidget* parent)
    : QLabel(caption, parent), onClick_(std::move(onClick)) {}

// A click is a press and a release on the label.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        onClick_();
    }
}

}  // namespace nubiro
