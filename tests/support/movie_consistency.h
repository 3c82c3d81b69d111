// Whether a movie the reader gave holds together enough for the renderer to index it without
// checks: placements name read shapes, style groups lie within their shape's edges, the stage
// is not empty. Shared by the reader tests and the reader's fuzz target.
#pragma once

#include "swf/movie_reader.h"

namespace nubiro::testing {

inline bool MovieIsConsistent(const Movie& movie) {
    for (const PlacedShape& placed : movie.DisplayList) {
        if (placed.Shape >= movie.Shapes.size()) return false;
    }
    for (const MovieShape& shape : movie.Shapes) {
        if (shape.Groups.empty()) return false;
        for (const StyleGroup& group : shape.Groups) {
            if (group.FirstEdge > group.EndEdge || group.EndEdge > shape.Edges.size()) return false;
        }
    }
    return movie.Stage.XMax > movie.Stage.XMin && movie.Stage.YMax > movie.Stage.YMin;
}

}  // namespace nubiro::testing
