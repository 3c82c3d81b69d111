// Drawing one shape into the picture through a twips-to-pixels transform: each style group's
// solid fills, then its lines in the order of the records.
#pragma once

#include <QImage>
#include <QTransform>

#include "swf/movie_reader.h"
#include "ui/movie_render_lines.h"

namespace nubiro {

void DrawShape(QImage& image, LineRaster& lines, const QTransform& toDevice,
               const MovieShape& shape);

}  // namespace nubiro
