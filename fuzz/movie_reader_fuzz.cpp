// Any bytes through the movie reader: a movie or an error, never a crash, a hang or a read out of
// bounds; and what a movie holds is consistent enough for the renderer to index without checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "swf/movie_reader.h"

namespace {

bool Consistent(const nubiro::Movie& movie) {
    for (const nubiro::PlacedShape& placed : movie.DisplayList) {
        if (placed.Shape >= movie.Shapes.size()) return false;
    }
    for (const nubiro::MovieShape& shape : movie.Shapes) {
        if (shape.Groups.empty()) return false;
        for (const nubiro::StyleGroup& group : shape.Groups) {
            if (group.FirstEdge > group.EndEdge || group.EndEdge > shape.Edges.size()) return false;
        }
    }
    return movie.Stage.XMax > movie.Stage.XMin && movie.Stage.YMax > movie.Stage.YMin;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nubiro::MovieReadResult result = nubiro::ReadMovie({data, size});
    if (result.ok != result.error.empty()) std::abort();
    if (result.ok && !Consistent(result.movie)) std::abort();
    return 0;
}
