// Fla: the movie display on the canvas. It shows the frame of one SWF movie file, read afresh
// at every Reload, and reports when it gains the keyboard focus, which starts a stroke. The frame
// is drawn once into a picture at its size in the screen's pixels, so painting only copies it.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

#include "files/file_result.h"
#include "swf/movie_reader.h"

namespace nubiro {

class Fla : public QWidget {
    Q_OBJECT

  public:
    explicit Fla(QWidget* parent = nullptr);

    // The movie source set to " ": no movie is shown.
    void Clear();

    // The movie source set to " ", then to path: the file is read again every time and no handle
    // on it is kept. A file that cannot be read, or whose movie is too complex to draw, shows no
    // movie, and the result says why, naming the file. Given the part of the widget
    // where the new movie can differ from the one shown, only that part is drawn again when the
    // picture can be kept; the picture is the movie's all the same.
    FileResult Reload(const QString& path, std::optional<QRectF> changed = std::nullopt);

    // The widget takes the canvas size in pixels.
    void Resize(int width, int height);

    // The current movie source: " " when no movie is set.
    QString Movie() const;

  signals:
    void GotFocus();

  protected:
    // Any move of the focus onto it, by a click, by Tab or with the window's activation.
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowNoMovie();
    QSize DeviceSize() const;
    // False when the movie is too complex to draw; clip in device pixels, none for all of it.
    bool Render(std::optional<QRect> clip = std::nullopt);
    bool Keeps(const nubiro::Movie& before, const nubiro::Movie& after) const;

    QString movie_;
    std::optional<nubiro::Movie> shown_;  // the movie read at the last Reload
    QImage picture_;                      // shown_ drawn at the widget's size in device pixels
};

}  // namespace nubiro
