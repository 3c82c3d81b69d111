#include "ui/fla.h"

#include <QFile>
#include <QMetaObject>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

namespace nubiro {

namespace {

const QString NoMovie = QStringLiteral(" ");
const QColor NoMovieColor = Qt::white;

std::filesystem::path PathOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

Fla::Fla(std::shared_ptr<DisplayTasks> tasks, QWidget* parent)
    : QWidget(parent),
      tasks_(std::move(tasks)),
      // Results arrive on the display's thread; they are taken onto the screen on this one.
      worker_(*tasks_,
              [this] {
                  QMetaObject::invokeMethod(
                      this, [this] { Deliver(); }, Qt::QueuedConnection);
              }),
      movie_(NoMovie) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Fla::Clear() {
    movie_ = NoMovie;
    movieSet_ = false;
    picture_ = QImage();
    series_ = ++posted_;  // results of movies handed over before are not shown
    update();
}

std::uint64_t Fla::Show(const QString& path, MovieDrawing drawing, std::optional<QRectF> changed) {
    DisplayRequest request = Request(changed);
    request.Drawing = std::move(drawing);
    request.File = PathOf(path);
    movie_ = path;
    const bool anywhere = !changed;
    Post(std::move(request), anywhere);
    return posted_;
}

void Fla::FinishWrites() { worker_.Finish(); }

void Fla::Settle() {
    worker_.Finish();
    Deliver();
}

void Fla::Resize(int width, int height) {
    resize(width, height);
    DrawAgainIfResized();
}

void Fla::ShowPart(std::optional<QRect> part) {
    part_ = part;
    DrawAgainIfResized();
    update();
}

QRect Fla::Part() const { return part_ ? part_->intersected(rect()) : rect(); }

// The movie shown drawn again at the part's size in device pixels, on the worker's thread like
// any movie, once the size, the part or the view differs from the one last asked for.
void Fla::DrawAgainIfResized() {
    if (movieSet_ && (asked_ != DeviceSize() || askedPart_ != Part() || askedView_ != size())) {
        Post(Request());
    }
}

QString Fla::Movie() const { return movie_; }

DisplayRequest Fla::Request(std::optional<QRectF> changed) const {
    DisplayRequest request;
    request.DeviceSize = DeviceSize();
    request.Ratio = devicePixelRatioF();
    const double ratio = request.Ratio;
    request.ViewSize = {static_cast<int>(std::lround(width() * ratio)),
                        static_cast<int>(std::lround(height() * ratio))};
    request.Offset = {static_cast<int>(std::lround(Part().left() * ratio)),
                      static_cast<int>(std::lround(Part().top() * ratio))};
    if (changed) {
        request.Changed = QRectF(changed->topLeft() * ratio, changed->bottomRight() * ratio)
                              .toAlignedRect()
                              .translated(-request.Offset);
    }
    return request;
}

// A movie that can differ anywhere, or a view other than the one asked for before, begins a
// series: what was drawn before it is neither drawn over nor shown.
void Fla::Post(DisplayRequest request, bool beginsSeries) {
    request.Version = ++posted_;
    if (beginsSeries || asked_ != request.DeviceSize || askedPart_ != Part() ||
        askedView_ != size()) {
        series_ = request.Version;
    }
    request.Series = series_;
    asked_ = request.DeviceSize;
    askedPart_ = Part();
    askedView_ = size();
    movieSet_ = true;
    worker_.Post(std::move(request));
}

void Fla::Deliver() {
    std::optional<DisplayResult> result = worker_.TakeResult();
    // A result of an older series, as before a Clear, has nothing to show any more; one of an
    // older state in this series shows until the newer ones come.
    if (!result || result->Series != series_ || !movieSet_) return;
    delivered_ = result->Version;
    const QString path = QString::fromStdString(result->File.string());
    if (!result->Written.ok) {
        // The display keeps what it showed.
        if (picture_.isNull()) movie_ = NoMovie;
    } else {
        if (!path.isEmpty()) movie_ = path;
        picture_ = std::move(result->Picture);
    }
    update();
    emit Shown(result->Version, result->Written, result->Drawn);
}

void Fla::resizeEvent(QResizeEvent*) { DrawAgainIfResized(); }

// The picture drawn for another size (after a resize or a move to a screen of another density)
// stands in, stretched, until the movie is drawn again at this one.
void Fla::paintEvent(QPaintEvent*) {
    DrawAgainIfResized();
    QPainter painter(this);
    const QRect part = Part();
    if (part != rect()) painter.fillRect(rect(), NoMovieColor);  // out of sight
    if (picture_.isNull()) {
        painter.fillRect(rect(), NoMovieColor);
    } else if (picture_.size() == DeviceSize()) {
        painter.drawImage(part.topLeft(), picture_);
    } else {
        painter.drawImage(QRectF(part), picture_);
    }
}

// The part's size in the screen's own pixels: on a screen of two device pixels to the pixel
// the movie is drawn at twice the size, as sharp as the screen shows.
QSize Fla::DeviceSize() const {
    const double ratio = devicePixelRatioF();
    const QRect part = Part();
    return {static_cast<int>(std::lround(part.width() * ratio)),
            static_cast<int>(std::lround(part.height() * ratio))};
}

}  // namespace nubiro
