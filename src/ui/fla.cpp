// Fla: a first, minimal display. It keeps the movie source and reports focus; drawing comes later.
#include "ui/fla.h"

#include <QFocusEvent>

namespace nubiro {

namespace {
const QString NoMovie = QStringLiteral(" ");
}

Fla::Fla(QWidget* parent) : QWidget(parent), movie_(NoMovie) { setFocusPolicy(Qt::StrongFocus); }

void Fla::Clear() { movie_ = NoMovie; }

bool Fla::Reload(const QString& path) {
    movie_ = NoMovie;
    movie_ = path;
    return true;
}

void Fla::Resize(int width, int height) { resize(width, height); }

QString Fla::Movie() const { return movie_; }

void Fla::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit GotFocus();
}

}  // namespace nubiro
