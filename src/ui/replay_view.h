// ReplayView: the drawing's replay played over the canvas. It holds the replay movie and shows
// its frames at their pace, each read and drawn by our own reader and renderer at the canvas's
// size in the screen's pixels on the display's thread, so that the window never waits for a
// frame; a frame not drawn yet when the next one is due is passed over. It plays until the last has
// had its time, or Esc or a click stops it; then it reports Finished. It lies over the part of the
// window where the canvas is seen and takes every key, so that neither the pointer nor a shortcut
// reaches what lies under it.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/display_tasks.h"

namespace nubiro {

struct ReplayFrames;

class ReplayView : public QWidget {
    Q_OBJECT

  public:
    // viewport: the widget through which the canvas is seen; canvas: the canvas itself. Both
    // lie in parent, whose child the view becomes; it shows at once and asks for frame 1. The
    // frames are drawn as tasks handed to tasks.
    ReplayView(std::vector<std::uint8_t> movie, std::int32_t frames, std::int32_t rate,
               QWidget* viewport, QWidget* canvas, QWidget* parent,
               std::shared_ptr<DisplayTasks> tasks);
    // Waits for a frame being drawn.
    ~ReplayView() override;

    // The frame shown, 1 to the frame count; 0 until the first is drawn.
    std::int32_t ShownFrame() const { return shown_; }
    // The picture of that frame: the part of the canvas in sight when it was drawn, at its size
    // in device pixels.
    const QImage& Picture() const { return picture_; }

  signals:
    void Finished();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Tick();
    void Place();
    void Show(std::int32_t frame);
    void TakeFrame();
    void Finish();

    std::shared_ptr<DisplayTasks> tasks_;
    std::shared_ptr<ReplayFrames> work_;
    std::int32_t frames_;
    std::int32_t rate_;
    QPointer<QWidget> viewport_;
    QPointer<QWidget> canvas_;
    QElapsedTimer clock_;
    QTimer timer_;
    std::int32_t asked_ = 0;  // the newest frame asked for
    std::int32_t shown_ = 0;
    QImage picture_;
    QPoint pictureAt_;  // where the picture lies on the canvas
    bool finished_ = false;
};

}  // namespace nubiro
