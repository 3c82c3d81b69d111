#include "ui/fla.h"

#include <QFile>
#include <QFocusEvent>
#include <QPainter>
#include <filesystem>
#include <string>

#include "files/file_bytes.h"
#include "render/movie_render.h"

namespace nubiro {

namespace {

const QString NoMovie = QStringLiteral(" ");
const QColor NoMovieColor = Qt::white;

FileResult LoadFailure(const QString& path, const std::string& reason) {
    return {false, QStringLiteral("フラッシュ画像を表示できませんでした。\n%1\n%2")
                       .arg(path, QString::fromStdString(reason))
                       .toStdString()};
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

FileResult Fla::Reload(const QString& path) {
    // Setting " " first makes even the same path be read again.
    Clear();
    movie_ = path;
    // One plain read into memory: no handle on the file outlives this call, so it can be
    // deleted and written anew while its picture shows.
    std::string bytes;
    const FileResult read = ReadFileBytes(
        std::filesystem::path(QFile::encodeName(path).toStdString()), MaxMovieBytes, bytes);
    if (!read.ok) return LoadFailure(path, read.error);
    MovieReadResult movie = ReadMovie(AsBytes(bytes));
    if (!movie.ok) return LoadFailure(path, movie.error);
    shown_ = std::move(movie.movie);
    Render();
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
    if (shown_ && picture_.size() != size()) Render();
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

// Into the picture already there when it has the widget's size, which saves allocating it anew.
void Fla::Render() {
    if (picture_.size() == size() && picture_.format() == QImage::Format_RGB32) {
        RenderMovieOver(*shown_, picture_);
    } else {
        picture_ = size().isEmpty() ? QImage() : RenderMovie(*shown_, size());
    }
}

}  // namespace nubiro
