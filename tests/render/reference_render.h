// The renderer's former line rasteriser, as a reference for its pictures.
#pragma once

#include <QImage>
#include <QSize>

#include "swf/movie_reader.h"

namespace nubiro::reference {

// The frame as the former rasteriser drew it: lines by the distance of every pixel in each
// stroke's box or band, one thread; fills as now.
QImage RenderMovie(const Movie& movie, QSize size);

}  // namespace nubiro::reference
