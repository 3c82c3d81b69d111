// Drawing one shape in twips through the painter's transform: each style group's solid fills,
// then its lines in the order of the records.
#pragma once

#include <QPainter>

#include "swf/movie_reader.h"

namespace nubiro {

void DrawShape(QPainter& painter, const MovieShape& shape);

}  // namespace nubiro
