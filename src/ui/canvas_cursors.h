// The pointer shapes over the canvas: what each tool does where the pointer is.
#pragma once

#include <QCursor>

namespace nubiro {

// A cross: the pens draw at its centre.
QCursor PenCursor();

// A square outlining the pixels the eraser reaches: its top-left pixel is the hot spot.
QCursor EraserCursor();

}  // namespace nubiro
