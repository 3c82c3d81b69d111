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
#include "swf/movie_reader.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

bool IsMovie(std::string_view bytes) {
    const std::string_view signature = bytes.substr(0, 3);
    return signature == "FWS" || signature == "CWS" || signature == "ZWS";
}

int MovieInfo(const std::string& arg, std::string_view bytes) {
    const MovieReadResult read = ReadMovie(AsBytes(bytes));
    if (!read.ok) return Fail(arg, read.error);
    const MovieRect& stage = read.movie.Stage;
    std::printf("stage: %g x %g\n", (static_cast<double>(stage.XMax) - stage.XMin) / TwipsPerPixel,
                (static_cast<double>(stage.YMax) - stage.YMin) / TwipsPerPixel);
    std::printf("frames: %u\n", static_cast<unsigned>(read.movie.FrameCount));
    std::printf("frame rate: %g\n", read.movie.FrameRate);
    return ExitOk;
}

int DrawingInfo(const std::string& arg, std::string_view bytes) {
    std::string text;
    if (!DecodeEditFileBytes(arg, bytes, text) || !OpenWorkText(arg, text)) return ExitFailure;
    std::printf("canvas: %d x %d\n", CanvasWidth, CanvasHeight);
    std::printf("segments: %d\n", SegmentCount - 1);
    std::printf("line styles: %d\n", StyleTop + 1);
    return ExitOk;
}

}  // namespace

int InfoCommand(const Arguments& args) {
    if (const auto exit = CheckUsage(args, 1, "nfla info IN.nfla|IN.swf")) return *exit;
    std::string bytes;
    if (!ReadInputUpTo(args[0], std::max(MaxWorkTextBytes, MaxMovieBytes), bytes)) {
        return ExitFailure;
    }
    return IsMovie(bytes) ? MovieInfo(args[0], bytes) : DrawingInfo(args[0], bytes);
}

}  // namespace nubiro::nfla
