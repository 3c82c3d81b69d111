#include "ui/fla.h"

#include <QFile>
#include <QFocusEvent>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <string>

#include "files/file_bytes.h"
#include "render/movie_render.h"

namespace nubiro {

namespace {

const QString NoMovie = QStringLiteral(" ");
const QColor NoMovieColor = Qt::white;

FileResult LoadFailure(const QString& path, FileResult failure) {
    failure.file = QFile::encodeName(path).toStdString();
    return failure;
}

}  // namespace

Fla::Fla(QWidget* parent) : QWidget(parent), movie_(NoMovie) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Fla::Clear() {
    movie_ = NoMovie;
    ShowNoMovie();
}

FileResult Fla::Reload(const QString& path, std::optional<QRectF> changed) {
    std::optional<nubiro::Movie> before = std::move(shown_);
    // Setting " " first makes even the same path be read again.
    Clear();
    movie_ = path;
    // One plain read into memory: no handle on the file outlives this call, so it can be
    // deleted and written anew while its picture shows.
    std::string bytes;
    const FileResult read = ReadFileBytes(
        std::filesystem::path(QFile::encodeName(path).toStdString()), MaxMovieBytes, bytes);
    if (!read.ok) return LoadFailure(path, read);
    MovieReadResult movie = ReadMovie(AsBytes(bytes));
    if (!movie.ok) return LoadFailure(path, {false, FileProblem::NotAMovie});
    std::optional<QRect> clip;
    if (changed && before && Keeps(*before, movie.movie)) {
        const double ratio = devicePixelRatioF();
        clip = QRectF(changed->topLeft() * ratio, changed->bottomRight() * ratio).toAlignedRect();
    }
    shown_ = std::move(movie.movie);
    if (!Render(clip)) {
        ShowNoMovie();
        return LoadFailure(path, {false, FileProblem::TooComplexToDraw});
    }
    update();
    return {true, {}};
}

void Fla::Resize(int width, int height) { resize(width, height); }

QString Fla::Movie() const { return movie_; }

void Fla::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit GotFocus();
}

void Fla::paintEvent(QPaintEvent*) {
    if (shown_ && picture_.size() != DeviceSize() && !Render()) shown_.reset();
    QPainter painter(this);
    if (!shown_ || picture_.isNull()) {
        painter.fillRect(rect(), NoMovieColor);
    } else {
        painter.drawImage(0, 0, picture_);
    }
}

void Fla::resizeEvent(QResizeEvent*) {
    // Drawn again at the new size when next painted.
    picture_ = QImage();
}

void Fla::ShowNoMovie() {
    shown_.reset();
    update();
}

// The widget's size in the screen's own pixels: on a screen of two device pixels to the pixel
// the movie is drawn at twice the size, as sharp as the screen shows.
QSize Fla::DeviceSize() const {
    const double ratio = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * ratio)),
            static_cast<int>(std::lround(height() * ratio))};
}

// The picture of before can become after's by drawing again where they differ: it is whole, at
// the widget's size and ratio, and the two share the stage, the background and the bands of
// a picture of lines alone.
bool Fla::Keeps(const nubiro::Movie& before, const nubiro::Movie& after) const {
    const auto sameStage = [](const MovieRect& a, const MovieRect& b) {
        return a.XMin == b.XMin && a.XMax == b.XMax && a.YMin == b.YMin && a.YMax == b.YMax;
    };
    const auto sameColour = [](MovieColor a, MovieColor b) {
        return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
    };
    return !picture_.isNull() && picture_.size() == DeviceSize() &&
           picture_.devicePixelRatio() == devicePixelRatioF() &&
           sameStage(before.Stage, after.Stage) &&
           sameColour(before.Background, after.Background) && !DrawsFills(before) &&
           !DrawsFills(after);
}

// Into the picture already there when it has the right size, which saves allocating it anew.
bool Fla::Render(std::optional<QRect> clip) {
    const QSize device = DeviceSize();
    if (device.isEmpty()) {
        picture_ = QImage();
        return true;
    }
    if (picture_.size() != device || picture_.format() != QImage::Format_RGB32) {
        clip.reset();
        picture_ = QImage(device, QImage::Format_RGB32);
        if (picture_.isNull()) return true;  // shown as no movie
    }
    picture_.setDevicePixelRatio(devicePixelRatioF());
    return RenderMovieOver(*shown_, picture_, 0, clip);
}

}  // namespace nubiro
