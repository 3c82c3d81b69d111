// One pointer event on the canvas as the tools take it: the point in canvas pixels, as finely as
// the zoom lets the pointer tell points apart, and what a tablet adds.
#pragma once

#include <QPointF>
#include <Qt>
#include <optional>

namespace nubiro {

struct CanvasSample {
    QPointF At;              // canvas pixels, on the pointer's grid and whole twips
    bool OffCanvas = false;  // left of or above the canvas
    Qt::MouseButton Button = Qt::NoButton;
    Qt::KeyboardModifiers Modifiers;
    std::optional<double> Pressure;  // a tablet's, 0 to 1
    bool EraserEnd = false;          // the pen turned round
};

// A point of the canvas frame, in its pixels, as the canvas point the stroke keeps: divided by
// the zoom and kept to the pointer's grid, so that at 100 % it is the nearest whole pixel.
CanvasSample SampleAt(QPointF frame, double zoom);

}  // namespace nubiro
