// nfla render: a movie's frame (the first unless --frame names another) drawn by the program's
// own reader and renderer into a PNG picture, at the stage's size or K times it.
#include <charconv>
#include <cstdio>
#include <string>

#include "commands.h"
#include "files/file_bytes.h"
#include "picture_output.h"
#include "swf/movie_reader.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr std::uint32_t MaxFrame = 65535;  // the header's frame count is 16-bit

// Takes "--frame N" out of the arguments; false after a message when N is not a frame number.
bool TakeFrame(Arguments& args, std::uint32_t& frame) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--frame") continue;
        const std::string& text = args[i + 1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
        if (error != std::errc{} || end != text.data() + text.size() || frame < 1 ||
            frame > MaxFrame) {
            std::fprintf(stderr, "nfla render: --frame wants a whole number from 1 to %u\n",
                         MaxFrame);
            return false;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

}  // namespace

int RenderCommand(const Arguments& args) {
    Arguments rest = args;
    std::uint32_t frame = 1;
    if (!TakeFrame(rest, frame)) return ExitUsage;
    PictureArguments parsed;
    if (const auto exit =
            ParsePictureArguments(rest, "nfla render IN.swf OUT.png [--scale K] [--frame N]",
                                  "the movie's frame N (1, the first, unless given)", parsed)) {
        return *exit;
    }
    if (!DistinctFiles(parsed.input, parsed.output)) return ExitFailure;
    std::string file;
    if (!ReadInputUpTo(parsed.input, MaxMovieBytes, file)) return ExitFailure;
    const MovieReadResult read = ReadMovie(AsBytes(file), frame);
    if (!read.ok) return Fail(parsed.input, read.error);
    return WritePicture(read.movie, parsed);
}

}  // namespace nubiro::nfla
