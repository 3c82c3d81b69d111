// Drawing a movie's first frame into a picture: the background over the whole area, the stage
// scaled as "ShowAll" does (aspect kept, centred), then the shapes in depth order.
#pragma once

#include <QImage>
#include <QSize>
#include <QTransform>

#include "swf/movie_reader.h"

namespace nubiro {

// Maps stage twips onto an area of the given pixel size; exactly 1:1 when the area has the
// stage's size.
QTransform ShowAllTransform(const MovieRect& stage, QSizeF area);

// The frame in a new image of the given size; a null image when none of that size can be made.
QImage RenderMovie(const Movie& movie, QSize size);

// The frame drawn over the whole of an RGB32 picture, which keeps its size.
void RenderMovieOver(const Movie& movie, QImage& picture);

// The stage in pixels, times scale, each side rounded and at least 1.
QSize StageSize(const Movie& movie, double scale = 1.0);

}  // namespace nubiro
