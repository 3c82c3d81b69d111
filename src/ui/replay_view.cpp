#include "ui/replay_view.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "render/movie_render.h"
#include "swf/movie_reader.h"

namespace nubiro {

// A frame to draw: the part of the canvas in sight, and the picture's size in device pixels.
struct FrameOrder {
    std::int32_t Frame = 0;
    QSize Canvas;
    QRect Seen;
    qreal Ratio = 1.0;
};

struct FrameDrawn {
    std::int32_t Frame = 0;
    QImage Picture;
    QPoint At;  // where the picture lies on the canvas
};

// Shared by the view and the tasks that draw its frames, which may outlive it. Only the newest
// frame asked for waits; the movie is never changed once the view has it.
struct ReplayFrames {
    std::vector<std::uint8_t> Movie;
    std::mutex Mutex;
    std::condition_variable Idle;
    std::optional<FrameOrder> Waiting;
    std::optional<FrameDrawn> Drawn;
    bool Handed = false;  // a task is handed over that will take Waiting
    bool Busy = false;
    bool Closed = false;  // the view is gone: nothing more is drawn or told
};

namespace {

// Only the part of the canvas in sight is drawn, as the display draws it: a whole canvas at a
// high zoom would take hundreds of megabytes. The stage is narrowed to that part, which the
// renderer then fits to the picture.
std::optional<FrameDrawn> DrawFrame(const std::vector<std::uint8_t>& movie,
                                    const FrameOrder& order) {
    MovieReadResult read = ReadMovie(movie, static_cast<std::uint32_t>(order.Frame));
    if (!read.ok) return std::nullopt;
    MovieRect& stage = read.movie.Stage;
    const double twipsX = (static_cast<double>(stage.XMax) - stage.XMin) / order.Canvas.width();
    const double twipsY = (static_cast<double>(stage.YMax) - stage.YMin) / order.Canvas.height();
    const auto twips = [](std::int32_t from, int pixels, double perPixel) {
        return static_cast<std::int32_t>(std::lround(from + pixels * perPixel));
    };
    const QRect seen = order.Seen;
    stage = {twips(stage.XMin, seen.left(), twipsX), twips(stage.XMin, seen.right() + 1, twipsX),
             twips(stage.YMin, seen.top(), twipsY), twips(stage.YMin, seen.bottom() + 1, twipsY)};
    FrameDrawn drawn{order.Frame,
                     RenderMovie(read.movie, (QSizeF(seen.size()) * order.Ratio).toSize()),
                     seen.topLeft()};
    drawn.Picture.setDevicePixelRatio(order.Ratio);
    return drawn;
}

// One task: the frame waiting then is drawn and handed to the view, if it is still there.
template <typename Tell>
void DrawWaitingFrame(ReplayFrames& work, ReplayView* view, const Tell& tell) {
    std::unique_lock<std::mutex> lock(work.Mutex);
    work.Handed = false;
    if (work.Closed || !work.Waiting) return;
    const FrameOrder order = *std::exchange(work.Waiting, std::nullopt);
    work.Busy = true;
    lock.unlock();
    std::optional<FrameDrawn> drawn = DrawFrame(work.Movie, order);
    lock.lock();
    work.Busy = false;
    if (drawn && !work.Closed) {
        work.Drawn = std::move(drawn);
        // Under the lock: the view waits for it before it goes.
        QMetaObject::invokeMethod(view, tell, Qt::QueuedConnection);
    }
    work.Idle.notify_all();
}

}  // namespace

ReplayView::ReplayView(std::vector<std::uint8_t> movie, std::int32_t frames, std::int32_t rate,
                       QWidget* viewport, QWidget* canvas, QWidget* parent,
                       std::shared_ptr<DisplayTasks> tasks)
    : QWidget(parent),
      tasks_(std::move(tasks)),
      work_(std::make_shared<ReplayFrames>()),
      frames_(std::max(frames, 1)),
      rate_(std::max(rate, 1)),
      viewport_(viewport),
      canvas_(canvas) {
    work_->Movie = std::move(movie);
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

ReplayView::~ReplayView() {
    std::unique_lock<std::mutex> lock(work_->Mutex);
    work_->Closed = true;
    work_->Idle.wait(lock, [this] { return !work_->Busy; });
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

// The frame is asked of the display's thread; one asked before and not begun yet is passed over.
void ReplayView::Show(std::int32_t frame) {
    if (frame == asked_ || canvas_ == nullptr || viewport_ == nullptr) return;
    const QRect whole(QPoint(0, 0), canvas_->size());
    const QRect seen =
        whole.intersected(QRect(canvas_->mapFrom(viewport_, QPoint(0, 0)), viewport_->size()));
    if (seen.isEmpty()) return;
    asked_ = frame;
    bool hand = false;
    {
        const std::lock_guard<std::mutex> lock(work_->Mutex);
        work_->Waiting = FrameOrder{frame, whole.size(), seen, devicePixelRatioF()};
        hand = !std::exchange(work_->Handed, true);
    }
    if (!hand) return;
    tasks_->Hand([work = work_, view = this] {
        DrawWaitingFrame(*work, view, [view] { view->TakeFrame(); });
    });
}

void ReplayView::TakeFrame() {
    std::optional<FrameDrawn> drawn;
    {
        const std::lock_guard<std::mutex> lock(work_->Mutex);
        drawn = std::exchange(work_->Drawn, std::nullopt);
    }
    if (!drawn) return;
    shown_ = drawn->Frame;
    picture_ = std::move(drawn->Picture);
    pictureAt_ = drawn->At;
    update();
}

void ReplayView::Finish() {
    if (finished_) return;
    finished_ = true;
    timer_.stop();
    emit Finished();
}

}  // namespace nubiro
