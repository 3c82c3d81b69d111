// The pointer shapes over the canvas: what each tool does where the pointer is.
#pragma once

#include <QCursor>

namespace nubiro {

// A cross: the pens draw at its centre.
QCursor PenCursor();

// A square outlining the pixels the eraser reaches, as the view shows them at the zoom on a
// screen of deviceRatio pixels to the logical pixel: its top-left pixel is the hot spot.
QCursor EraserCursor(double zoom = 1, double deviceRatio = 1);

}  // namespace nubiro
