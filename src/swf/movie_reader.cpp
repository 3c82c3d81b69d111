/*
 * Checks a SWF file's signature, inflates the body when it is compressed, and reads tags until the
 * requested frame ends. One FrameReader carries the state: the header and tag steps share its bit
 * cursor, and the last step works on the shapes and placements the tags left, so their order is
 * fixed. Placements are matched to shapes only at the end, so a placement may precede its shape's
 * definition. The first non-empty error text stops the reading, and the half-filled movie is
 * dropped.
 */
#include "swf/movie_reader.h"

#include <map>

#include "swf/movie_read_bits.h"
#include "swf/movie_read_inflate.h"
#include "swf/movie_read_place.h"
#include "swf/movie_read_shape.h"
#include "swf/swf_vocabulary.h"

namespace nubiro {

namespace {

constexpr std::size_t HeaderBytes = 8;  // signature, version, file length

struct FrameReader {
    MovieBits bits;
    Movie& movie;
    DisplayDepths depths;
    // Maps to positions in movie.Shapes, which ListShapes passes on in the display list, so shapes
    // must not be reordered or removed.
    std::map<std::uint16_t, std::size_t> shapeIndex;  // the first definition of an id counts
    // One budget for all shape tags together; a repeated definition uses it up too.
    std::size_t edgesLeft = MaxMovieEdges;
    std::uint32_t frame = 1;  // the frame to read

    std::string ReadHeader();
    std::string ReadTags();
    std::string ReadTag(int code, std::span<const std::uint8_t> body);
    std::string ReadShape(int code, std::span<const std::uint8_t> body);
    std::string ListShapes();
};

std::string FrameReader::ReadHeader() {
    movie.Stage = ReadRect(bits);
    bits.Align();
    // The rate is 8.8 fixed point: 0x0C80 is 3200, and 3200 / 256 gives 12.5.
    movie.FrameRate = bits.U16() / 256.0;
    movie.FrameCount = bits.U16();
    // Must precede the stage test: failed reads give 0, which would pass for an empty stage.
    if (bits.Failed()) return "The movie's header is cut short.";
    const MovieRect& stage = movie.Stage;
    if (stage.XMax <= stage.XMin || stage.YMax <= stage.YMin) return "The movie's stage is empty.";
    return {};
}

// Earlier frames are read as well, because the display list carries over from one frame to the
// next.
std::string FrameReader::ReadTags() {
    std::uint32_t shown = 0;      // frames ended so far
    bool tagsSinceFrame = false;  // a tag came after the last ShowFrame
    for (;;) {
        if (bits.BytesLeft() < 2) return "The movie ends before the frame is complete.";
        const std::uint16_t header = bits.U16();
        // Code above, six bits of length below: 0x0243 gives code 9 and length 3.
        const int code = header >> 6;
        std::uint32_t length = header & LongTagLength;
        // All length bits set means that the real length follows in 32 bits.
        if (length == LongTagLength) {
            if (bits.BytesLeft() < 4) return "The movie ends before the frame is complete.";
            length = bits.U32();
        }
        if (length > bits.BytesLeft()) {
            return "Tag " + std::to_string(code) + " runs past the end of the movie.";
        }
        // Takes the whole body, so the cursor stands at the next tag however much of it ReadTag
        // uses.
        const auto body = bits.Bytes(length);
        // End closes a frame only if tags are pending or none has ended: a tag, ShowFrame, a tag,
        // End makes two frames, but ShowFrame, End makes one.
        if (code == ShowFrameCode || (code == EndCode && (tagsSinceFrame || shown == 0))) {
            if (++shown == frame) return {};
            tagsSinceFrame = false;
        }
        if (code == EndCode) {
            return "The movie has no frame " + std::to_string(frame) + "; it has " +
                   std::to_string(shown) + ".";
        }
        if (code == ShowFrameCode) continue;
        tagsSinceFrame = true;
        if (std::string error = ReadTag(code, body); !error.empty()) return error;
    }
}

std::string FrameReader::ReadTag(int code, std::span<const std::uint8_t> body) {
    switch (code) {
        case SetBackgroundColorCode: {
            MovieBits colour(body);
            movie.Background = ReadRgb(colour);
            return colour.Failed() ? "A SetBackgroundColor tag is shorter than a colour." : "";
        }
        case DefineShapeCode:
        case DefineShape2Code:
        case DefineShape3Code:
            return ReadShape(code, body);
        case PlaceObjectCode:
            return ReadPlaceObject(body, depths);
        case PlaceObject2Code:
            return ReadPlaceObject2(body, depths);
        case RemoveObjectCode:
            return ReadRemoveObject(body, depths);
        case RemoveObject2Code:
            return ReadRemoveObject2(body, depths);
        default:
            return {};  // not needed to draw the frame
    }
}

std::string FrameReader::ReadShape(int code, std::span<const std::uint8_t> body) {
    MovieShape shape;
    if (std::string error = ReadShapeTag(code, body, edgesLeft, shape); !error.empty()) {
        return error;
    }
    // emplace keeps an existing entry, and size() is the position the shape takes when pushed
    // next.
    if (shapeIndex.emplace(shape.Id, movie.Shapes.size()).second) {
        movie.Shapes.push_back(std::move(shape));
    }
    return {};
}

// The display list in depth order, keeping the placements of shapes that were defined.
std::string FrameReader::ListShapes() {
    // Counts a shape again for each placement: 1000 edges placed at five depths add 5000.
    std::size_t drawnEdges = 0;
    for (const auto& [depth, placement] : depths) {
        const auto found = shapeIndex.find(placement.CharacterId);
        if (placement.Mask || found == shapeIndex.end()) continue;
        drawnEdges += movie.Shapes[found->second].Edges.size();
        if (drawnEdges > MaxDrawnEdges) return "The movie has too many edges to show.";
        movie.DisplayList.push_back(PlacedShape{depth, found->second, placement.Matrix});
    }
    return {};
}

MovieReadResult Failure(std::string error) {
    MovieReadResult result;
    result.error = std::move(error);
    return result;
}

// The bytes after the 8-byte header, decompressed when the movie is compressed.
std::string MovieBody(std::span<const std::uint8_t> file, Movie& movie,
                      std::vector<std::uint8_t>& inflated, std::span<const std::uint8_t>& body) {
    if (file.size() < HeaderBytes) return "The file is too short to be a SWF movie.";
    if (file.size() > MaxMovieBytes) return "The file is too large to be shown.";
    const bool plain = file[0] == 'F';
    movie.Compressed = file[0] == 'C';
    if (!(plain || movie.Compressed) || file[1] != 'W' || file[2] != 'S') {
        return file[0] == 'Z' && file[1] == 'W' && file[2] == 'S'
                   ? "LZMA-compressed SWF movies cannot be shown."
                   : "The file is not a SWF movie.";
    }
    movie.Version = file[3];
    body = file.subspan(HeaderBytes);
    if (plain) return {};
    // Little-endian, header included: bytes 00 01 00 00 state 256, leaving at most 248 to inflate.
    const std::uint32_t stated =
        file[4] | (file[5] << 8) | (file[6] << 16) | (static_cast<std::uint32_t>(file[7]) << 24);
    // Keeps the subtraction below from wrapping round.
    if (stated < HeaderBytes) return "The movie's stated length is shorter than its header.";
    const std::size_t limit = std::min<std::size_t>(stated - HeaderBytes, MaxMovieBytes);
    if (std::string error = InflateMovie(body, limit, inflated); !error.empty()) return error;
    body = inflated;
    return {};
}

}  // namespace

MovieReadResult ReadMovie(std::span<const std::uint8_t> file, std::uint32_t frame) {
    MovieReadResult result;
    // Must outlive the reader, whose body points into it when the movie is compressed.
    std::vector<std::uint8_t> inflated;
    std::span<const std::uint8_t> body;
    if (std::string error = MovieBody(file, result.movie, inflated, body); !error.empty()) {
        return Failure(std::move(error));
    }
    // ReadTags compares from 1 upwards, so 0 would not match the first frame or those after it.
    if (frame == 0) return Failure("Frames are counted from 1.");
    FrameReader reader{MovieBits(body), result.movie, {}, {}};
    reader.frame = frame;
    for (auto step : {&FrameReader::ReadHeader, &FrameReader::ReadTags, &FrameReader::ListShapes}) {
        if (std::string error = (reader.*step)(); !error.empty()) return Failure(std::move(error));
    }
    result.ok = true;
    return result;
}

}  // namespace nubiro
