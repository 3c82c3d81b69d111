// nfla render: a movie's frame (the first unless --frame names another) drawn by the program's
// own reader and renderer into a PNG picture, at the stage's size or K times it.
#include <array>
#include <charconv>
#include <string>

#include "commands.h"
#include "files/file_bytes.h"
#include "input_kind.h"
#include "picture_output.h"
#include "swf/movie_reader.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr std::uint32_t MaxFrame = 65535;  // the header's frame count is 16-bit
constexpr std::array Options{ScaleOption, OptionSyntax{"frame", "N"}};
constexpr std::array Formats{OutputFormat::Png};

// The frame --frame names, 1 without it; false when it names no frame number.
bool ReadFrame(const ParsedArguments& args, std::uint32_t& frame) {
    const std::string* text = args.Value("frame");
    if (text == nullptr) return true;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), frame);
    return error == std::errc{} && end == text->data() + text->size() && frame >= 1 &&
           frame <= MaxFrame;
}

int Render(const ParsedArguments& args) {
    std::uint32_t frame = 1;
    if (!ReadFrame(args, frame)) {
        return UsageError(args.command,
                          "--frame wants a whole number from 1 to " + std::to_string(MaxFrame));
    }
    PictureArguments parsed;
    if (const auto exit = ReadPictureArguments(args, parsed)) return *exit;
    if (!DistinctFiles(parsed.input, parsed.output)) return ExitFailure;
    std::string file;
    if (!ReadInputUpTo(parsed.input, MaxMovieBytes, file)) return ExitFailure;
    const MovieReadResult read = ReadMovie(AsBytes(file), frame);
    if (read.ok) return WritePicture(read.movie, parsed);
    if (KindOf(file) != InputKind::Movie && TellOtherKind(parsed.input, file, "a movie")) {
        return ExitFailure;
    }
    return Fail(parsed.input, Clause(read.error));
}

}  // namespace

const Command RenderCommand{
    "render",
    "IN.swf OUT.png",
    Options,
    Formats,
    "draw a movie's frame (the first unless N) as a PNG picture",
    "Frame N is counted from 1, the first.\n"
    "The picture is of the stage's own size, or K times it (0 < K <= 64).\n",
    Render};

}  // namespace nubiro::nfla
