// The rules of a movie's picture written out plainly, apart from the renderer's code, as the
// reference its pictures are compared with.
#pragma once

#include <QImage>
#include <QSize>

#include "swf/movie_reader.h"

namespace nubiro::reference {

// The frame by the rules alone: every pixel of every stroke's rows worked out, fills sampled, one
// thread.
QImage RenderMovie(const Movie& movie, QSize size);

}  // namespace nubiro::reference
