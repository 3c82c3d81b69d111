// Any bytes through the movie reader and, when they make a movie, the renderer: drawn or refused
// as too complex, never a crash, a hang or a write outside the picture; and the same picture
// from one worker and from several. The first two bytes choose the picture's size.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "render/movie_render.h"
#include "swf/movie_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const QSize picture(1 + data[0] % 96, 1 + data[1] % 64);
    const nubiro::MovieReadResult read = nubiro::ReadMovie({data + 2, size - 2});
    if (!read.ok) return 0;
    QImage one(picture, QImage::Format_RGB32);
    QImage several(picture, QImage::Format_RGB32);
    const bool drawn = nubiro::RenderMovieOver(read.movie, one, 1);
    if (drawn != nubiro::RenderMovieOver(read.movie, several, 3)) std::abort();
    if (drawn && one != several) std::abort();
    return 0;
}
