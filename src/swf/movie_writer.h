// The one-frame SWF 5 movie of the whole document: laid out in MovieBuffer, written as rec.swf.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "document/document.h"

#include "swf/movie_bytes.h"
#include "swf/movie_capacity.h"

namespace nubiro {

extern std::array<std::uint8_t, MovieBufferBytes> MovieBuffer;
extern std::int32_t MovieLength;
extern std::int32_t RectBytes;

// Twips per canvas pixel from the overlay's size in pixels (20 whenever the overlay is
// canvas-sized). A zero-size overlay keeps 20 rather than dividing by zero.
void ComputeScale(double overlayWidth, double overlayHeight);

void BuildMovie();

// A copy of what the document's movie is built from, the segments it draws alone: a thread
// other than the window's builds the movie from it, never from the tables.
struct MovieDrawing {
    std::int32_t CanvasWidth = 0;
    std::int32_t CanvasHeight = 0;
    std::vector<std::uint8_t> StyleWidth;
    std::vector<std::int32_t> StyleColor;
    std::vector<Segment> Segments;

    MovieSource Source() const;
};

// Taken from the tables.
MovieDrawing CopyMovieDrawing();

// Buffers of its own for building movies off the window's thread, grown to the largest drawing
// built so far. Left zeroed by the system until used, so only what a build touches takes memory.
class MovieWorkspace {
  public:
    // The same bytes as BuildMovie gives for the tables the drawing was copied from.
    std::vector<std::uint8_t> Build(const MovieDrawing& drawing);

  private:
    struct Free {
        void operator()(std::uint8_t* bytes) const { std::free(bytes); }
    };
    using Zeroed = std::unique_ptr<std::uint8_t, Free>;

    void Reserve(std::size_t segments, std::size_t styles);

    Zeroed movie_;
    std::size_t movieBytes_ = 0;
    // The stage rectangle is laid out in bit cells as the global build does; the shape records,
    // almost all of a movie, are packed as they are written, so they need no cells.
    std::array<std::uint8_t, 5 + 4 * MaxBitCount + 8> rectCells_{};
    std::int32_t rectLength_ = 0;
    std::int32_t rectHighest_ = 0;
};

// AppFolder/rec.swf, the movie the display shows.
std::filesystem::path MovieFilePath();

}  // namespace nubiro
