// Fla: the movie display on the canvas. It shows the frame of one SWF movie, drawn away from the
// window's thread at its size in the screen's pixels, so painting only copies the picture and the
// window never waits for the movie. It takes no pointer input: the canvas frame under it does.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "files/file_result.h"
#include "swf/movie_writer.h"
#include "ui/display_worker.h"

namespace nubiro {

class Fla : public QWidget {
    Q_OBJECT

  public:
    // The display's work runs as tasks handed to tasks.
    explicit Fla(std::shared_ptr<DisplayTasks> tasks, QWidget* parent = nullptr);

    // The movie source set to " ": no movie is shown.
    void Clear();

    // The drawing's movie replaces the file at path and is shown once drawn. Given the part of
    // the widget where it can differ from the movie handed over before, only that part is drawn
    // again when the picture can be kept. Returns the number Shown reports for it.
    std::uint64_t Show(const QString& path, MovieDrawing drawing,
                       std::optional<QRectF> changed = std::nullopt);

    // Returns once every movie handed over is written to its file.
    void FinishWrites();
    // Returns once the newest movie handed over is written and on screen.
    void Settle();

    // The widget takes the canvas size in pixels (times the view's zoom).
    void Resize(int width, int height);

    // The part of the widget in sight, in its pixels: only that part is drawn, so that an
    // enlarged canvas costs what the viewport shows. All of it when none is given.
    void ShowPart(std::optional<QRect> part);
    QRect Part() const;

    // A movie handed over is not yet on screen.
    bool Pending() const { return delivered_ != posted_ && movieSet_; }

    // The current movie source: " " when no movie is set.
    QString Movie() const;
    // The picture on screen, of the part in sight: null while no movie is shown.
    const QImage& Picture() const { return picture_; }

  signals:
    // The movie handed over as version is on screen, or its file could not be written (the
    // display then keeps what it showed) or it could not be read or drawn (no movie shows).
    void Shown(std::uint64_t version, const nubiro::FileResult& written,
               const nubiro::FileResult& drawn);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    DisplayRequest Request(std::optional<QRectF> changed = std::nullopt) const;
    QSize DeviceSize() const;
    void Post(DisplayRequest request, bool beginsSeries = false);
    void DrawAgainIfResized();
    // Takes the worker's newest result onto the screen.
    void Deliver();

    std::shared_ptr<DisplayTasks> tasks_;  // before the worker: it outlives the worker's tasks
    DisplayWorker worker_;
    QString movie_;
    std::uint64_t posted_ = 0;     // the newest version handed over
    std::uint64_t delivered_ = 0;  // the newest version taken onto the screen
    std::uint64_t series_ = 0;     // the version that began the series of the newest one
    bool movieSet_ = false;        // a movie was handed over since the last Clear
    QImage picture_;               // the newest picture drawn, of the part asked for
    QSize asked_;                  // the device size of the newest request
    QRect askedPart_;              // and its part of the widget
    QSize askedView_;              // and the widget's size
    std::optional<QRect> part_;
};

}  // namespace nubiro
