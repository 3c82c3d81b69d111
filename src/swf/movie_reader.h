// Reading one frame of a SWF movie: the stage, its background, the shapes and where they stand
// on the display list when that frame shows. Any byte sequence gives either a movie or an error
// message; the work done and the memory taken stay in proportion to the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nubiro {

// Largest file, and largest decompressed movie, that is read: far above the largest movie our
// writer can produce (about 12 MB).
constexpr std::size_t MaxMovieBytes = std::size_t{32} << 20;

// Edges read from all shapes together, and edges drawn over all placements together. Our own
// largest movie has about 2.1 million edges, placed once.
constexpr std::size_t MaxMovieEdges = std::size_t{1} << 22;
constexpr std::size_t MaxDrawnEdges = std::size_t{1} << 23;

struct MovieColor {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 255;
};

struct MovieRect {  // twips
    std::int32_t XMin = 0;
    std::int32_t XMax = 0;
    std::int32_t YMin = 0;
    std::int32_t YMax = 0;
};

// x' = ScaleX·x + RotateSkew1·y + TranslateX, y' = RotateSkew0·x + ScaleY·y + TranslateY.
struct MovieMatrix {
    double ScaleX = 1.0;
    double RotateSkew0 = 0.0;
    double RotateSkew1 = 0.0;
    double ScaleY = 1.0;
    std::int32_t TranslateX = 0;
    std::int32_t TranslateY = 0;
};

struct LineStyle {
    std::uint16_t Width = 0;  // twips; 0 is a hairline
    MovieColor Color;
};

struct FillStyle {
    bool Solid = false;  // gradient and bitmap fills are read past but not drawn
    MovieColor Color;
};

// One edge of a shape's outline in absolute twips. Style numbers count from 1 into the style
// group the edge belongs to; 0 (or a number past the group's table) means none.
struct ShapeEdge {
    std::int32_t FromX = 0;
    std::int32_t FromY = 0;
    std::int32_t ControlX = 0;  // curved edges only
    std::int32_t ControlY = 0;
    std::int32_t ToX = 0;
    std::int32_t ToY = 0;
    std::uint16_t LineStyle = 0;
    std::uint16_t FillStyle0 = 0;
    std::uint16_t FillStyle1 = 0;
    bool Curved = false;
    bool NewPath = false;  // a style-change record came just before this edge
};

// The styles in force for a run of edges: the shape's own tables, then each new table that a
// style-change record brings. A group's fills are drawn before its lines, and every group over
// the one before it.
struct StyleGroup {
    std::vector<FillStyle> Fills;
    std::vector<LineStyle> Lines;
    std::size_t FirstEdge = 0;
    std::size_t EndEdge = 0;
};

struct MovieShape {
    std::uint16_t Id = 0;
    MovieRect Bounds;
    std::vector<StyleGroup> Groups;
    std::vector<ShapeEdge> Edges;
};

// A shape on the display list of the frame read.
struct PlacedShape {
    std::uint16_t Depth = 0;
    std::size_t Shape = 0;  // index into Movie::Shapes
    MovieMatrix Matrix;
};

struct Movie {
    std::uint8_t Version = 0;
    bool Compressed = false;
    MovieRect Stage;
    double FrameRate = 0.0;
    std::uint16_t FrameCount = 0;
    MovieColor Background{255, 255, 255, 255};
    std::vector<MovieShape> Shapes;
    std::vector<PlacedShape> DisplayList;  // in increasing depth: drawn in this order
};

struct MovieReadResult {
    bool ok = false;
    std::string error;  // what is wrong with the file, for the user; empty when ok
    Movie movie;
};

// Reads the header (FWS, or CWS through zlib) and the tags up to the end of frame `frame`
// (1-based): its ShowFrame, or the End tag when tags came after the last ShowFrame, which is
// how a one-frame movie without ShowFrame ends. Only shapes are drawn: masks and colour
// transforms are ignored, other tags skipped. A frame the movie does not have is an error.
MovieReadResult ReadMovie(std::span<const std::uint8_t> file, std::uint32_t frame = 1);

}  // namespace nubiro
