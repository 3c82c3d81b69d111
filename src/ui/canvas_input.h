// The one way pointer input reaches the tools: the mouse's and the tablet's presses, moves and
// releases on the canvas frame, turned into canvas samples.
#pragma once

#include <QObject>
#include <functional>

#include "ui/canvas_sample.h"

class QFrame;

namespace nubiro {

class CanvasInput : public QObject {
    Q_OBJECT

  public:
    // The samples follow the zoom as it is at each event.
    CanvasInput(QFrame* frame, std::function<double()> zoom);

  signals:
    void Pressed(const CanvasSample& sample);
    void Moved(const CanvasSample& sample);
    void Released(const CanvasSample& sample);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CanvasSample Sample(QPointF at) const;

    QFrame* frame_;
    QPointF inside_;  // the top-left corner of the frame's inside, as at the last press
    std::function<double()> zoom_;
};

}  // namespace nubiro
