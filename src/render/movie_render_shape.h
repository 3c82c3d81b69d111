// Drawing one shape into the picture through a twips-to-pixels transform, as players draw it:
// style group by style group, each group's solid fills and then its lines, both by style
// number.
#pragma once

#include <QImage>
#include <QTransform>

#include "render/movie_render_lines.h"
#include "swf/movie_reader.h"

namespace nubiro {

void DrawShape(QImage& image, LineRaster& lines, const QTransform& toDevice,
               const MovieShape& shape);

}  // namespace nubiro
