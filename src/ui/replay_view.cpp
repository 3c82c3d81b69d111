#include "ui/replay_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "render/movie_render.h"
#include "swf/movie_reader.h"

namespace nubiro {

ReplayView::ReplayView(std::vector<std::uint8_t> movie, std::int32_t frames, std::int32_t rate,
                       QWidget* viewport, QWidget* canvas, QWidget* parent)
    : QWidget(parent),
      movie_(std::move(movie)),
      frames_(std::max(frames, 1)),
      rate_(std::max(rate, 1)),
      viewport_(viewport),
      canvas_(canvas) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("再生"));
    // Ticks come twice a frame, so that no frame waits long for its turn.
    timer_.setInterval(std::max(1, 500 / rate_));
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    clock_.start();
    timer_.start();
    Place();
    Show(1);
    raise();
    QWidget::show();
}

bool ReplayView::event(QEvent* event) {
    // Every key is the replay's: none works a menu's shortcut while it plays.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ReplayView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) Finish();
    event->accept();
}

void ReplayView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Finish();
}

void ReplayView::paintEvent(QPaintEvent*) {
    if (canvas_ == nullptr) return;
    QPainter painter(this);
    painter.drawImage(canvas_->mapTo(parentWidget(), pictureAt_) - pos(), picture_);
}

void ReplayView::Tick() {
    if (finished_) return;
    const std::int64_t elapsed = clock_.elapsed();
    // The last frame keeps its time on the screen, as every frame does, before the end.
    if (elapsed >= std::int64_t{frames_ + 1} * 1000 / rate_) {
        Finish();
        return;
    }
    Place();
    Show(static_cast<std::int32_t>(std::min<std::int64_t>(frames_, elapsed * rate_ / 1000 + 1)));
}

// Over the viewport, wherever the window's layout or the scroll bars have put it.
void ReplayView::Place() {
    if (viewport_ == nullptr || canvas_ == nullptr) return;
    const QRect area(viewport_->mapTo(parentWidget(), QPoint(0, 0)), viewport_->size());
    if (area != geometry()) setGeometry(area);
    update();
}

// Only the part of the canvas in sight is drawn, as the display draws it: a whole canvas at a
// high zoom would take hundreds of megabytes. The stage is narrowed to that part, which the
// renderer then fits to the picture.
void ReplayView::Show(std::int32_t frame) {
    if (frame == shown_ || canvas_ == nullptr || viewport_ == nullptr) return;
    shown_ = frame;
    MovieReadResult read = ReadMovie(movie_, static_cast<std::uint32_t>(frame));
    const QRect whole(QPoint(0, 0), canvas_->size());
    const QRect seen =
        whole.intersected(QRect(canvas_->mapFrom(viewport_, QPoint(0, 0)), viewport_->size()));
    if (!read.ok || seen.isEmpty()) return;
    MovieRect& stage = read.movie.Stage;
    const double twipsX = (static_cast<double>(stage.XMax) - stage.XMin) / whole.width();
    const double twipsY = (static_cast<double>(stage.YMax) - stage.YMin) / whole.height();
    const auto twips = [](std::int32_t from, int pixels, double perPixel) {
        return static_cast<std::int32_t>(std::lround(from + pixels * perPixel));
    };
    stage = {twips(stage.XMin, seen.left(), twipsX), twips(stage.XMin, seen.right() + 1, twipsX),
             twips(stage.YMin, seen.top(), twipsY), twips(stage.YMin, seen.bottom() + 1, twipsY)};
    const qreal ratio = devicePixelRatioF();
    picture_ = RenderMovie(read.movie, (QSizeF(seen.size()) * ratio).toSize());
    picture_.setDevicePixelRatio(ratio);
    pictureAt_ = seen.topLeft();
    update();
}

void ReplayView::Finish() {
    if (finished_) return;
    finished_ = true;
    timer_.stop();
    emit Finished();
}

}  // namespace nubiro
