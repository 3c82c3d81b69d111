// Drawing a movie's first frame into a picture: the background over the whole area, the stage
// scaled as "ShowAll" does (aspect kept, centred), then the shapes in depth order. The cost is
// bounded by the strokes and the rows they cross plus the picture's pixels, and the work is
// shared out among the processor's cores; a movie that would take too long is refused.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <cstdint>
#include <optional>

#include "swf/movie_reader.h"

namespace nubiro {

// Why a movie was not drawn.
inline constexpr const char* TooComplexToDraw = "too complex to draw";

// Maps stage twips onto an area of the given pixel size; exactly 1:1 when the area has the
// stage's size.
QTransform ShowAllTransform(const MovieRect& stage, QSizeF area);

// The frame in a new image of the given size; a null image when none of that size can be made
// or the movie is too complex to draw.
QImage RenderMovie(const Movie& movie, QSize size);

// The frame drawn over an RGB32 picture, which keeps its size, by threads workers (0: one for
// each processor; the picture is the same for any number): over all of it, or over the rows
// that clip reaches, background included. Every pixel drawn is the one a full drawing gives, so
// a picture of a movie that differs from this one only inside clip becomes this one's. False,
// with the picture left as it was, when the movie is too complex to draw.
bool RenderMovieOver(const Movie& movie, QImage& picture, int threads = 0,
                     std::optional<QRect> clip = std::nullopt);

// As above, with the stage placed on the picture by stageToPicture (twips to the picture's
// pixels) instead: a picture of part of a larger view, for one, takes the transform of the
// whole view shifted by the part's place.
bool RenderMovieOver(const Movie& movie, QImage& picture, const QTransform& stageToPicture,
                     int threads = 0, std::optional<QRect> clip = std::nullopt);

// What the renderer's budget says of drawing the frame over a whole picture of the given size,
// as RenderMovieOver decides before drawing any pixel: whether it is drawn, the time it is
// estimated to take and the time it may take, both in units of about a nanosecond, and its work
// in units of about a nanosecond of one core. When refused while it was planned, the time and
// work are of what was planned by then. The time is the sum of its parts: the longest any core
// draws bands, the work outside the bands shared out among the cores, and planning.
struct DrawingEstimate {
    bool within;
    std::uint64_t time, limit, work;
    std::uint64_t bandsTime, outsideTime, planningTime;
};
DrawingEstimate EstimateDrawing(const Movie& movie, QSize picture, int threads = 0);

// Whether a shape on the stage has a solid fill, which changes how the picture is shared out
// in bands.
bool DrawsFills(const Movie& movie);

// The stage in pixels, times scale, each side rounded and at least 1.
QSize StageSize(const Movie& movie, double scale = 1.0);

}  // namespace nubiro
