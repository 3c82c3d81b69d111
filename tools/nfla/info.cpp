// nfla info: for an edit file the canvas size, the number of segments and the number of line
// styles; for a movie its stage size in pixels, its frame count and frame rate; one per line.
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "commands.h"
#include "document/document.h"
#include "document/movie_reach.h"
#include "files/file_bytes.h"
#include "files/work_text.h"
#include "input_kind.h"
#include "swf/movie_reader.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

int MovieInfo(const std::string& arg, std::string_view bytes) {
    const MovieReadResult read = ReadMovie(AsBytes(bytes));
    if (!read.ok) return Fail(arg, Clause(read.error));
    const MovieRect& stage = read.movie.Stage;
    std::printf("stage: %g x %g\n", (static_cast<double>(stage.XMax) - stage.XMin) / TwipsPerPixel,
                (static_cast<double>(stage.YMax) - stage.YMin) / TwipsPerPixel);
    std::printf("frames: %u\n", static_cast<unsigned>(read.movie.FrameCount));
    std::printf("frame rate: %g\n", read.movie.FrameRate);
    return ExitOk;
}

int DrawingInfo(const std::string& arg, std::string_view bytes) {
    if (!OpenEditFileBytes(arg, bytes, "an edit file or a movie")) return ExitFailure;
    std::printf("canvas: %d x %d\n", CanvasWidth, CanvasHeight);
    std::printf("segments: %d\n", SegmentCount - 1);
    std::printf("line styles: %d\n", StyleTop + 1);
    return ExitOk;
}

int Info(const ParsedArguments& args) {
    const std::string& input = args.operands[0];
    std::string bytes;
    if (!ReadInputUpTo(input, std::max(MaxWorkTextBytes, MaxMovieBytes), bytes)) {
        return ExitFailure;
    }
    return KindOf(bytes) == InputKind::Movie ? MovieInfo(input, bytes) : DrawingInfo(input, bytes);
}

}  // namespace

const Command InfoCommand{"info",
                          "IN.nfla|IN.swf",
                          {},
                          {},
                          "print a drawing's size and counts, or a movie's frames and rate",
                          {},
                          Info};

}  // namespace nubiro::nfla
