// nfla render: a movie's first frame drawn by the program's own reader and renderer into a PNG
// picture, at the stage's size or K times it.
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "files/file_bytes.h"
#include "render/movie_render.h"
#include "swf/movie_reader.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr const char* Usage = "usage: nfla render IN.swf OUT.png [--scale K]\n";
constexpr double MaxScale = 64.0;
constexpr int MaxPictureSide = 8192;

struct RenderArguments {
    std::string input;
    std::string output;
    double scale = 1.0;
};

bool ParseScale(std::string_view text, double& scale) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    return error == std::errc{} && end == text.data() + text.size() && scale > 0 &&
           scale <= MaxScale;
}

// The arguments, or the exit status after a usage message.
std::optional<int> ParseArguments(const Arguments& args, RenderArguments& parsed) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(Usage, stdout);
        std::puts(
            "Draws the movie's first frame as a PNG picture of the stage's size, or K times\n"
            "it (0 < K <= 64). \"-\" stands for standard input or output.");
        return ExitOk;
    }
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            if (!ParseScale(args[++i], parsed.scale)) {
                std::fprintf(stderr, "nfla render: --scale wants a number above 0 and at most %g\n",
                             MaxScale);
                return ExitUsage;
            }
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        std::fputs(Usage, stderr);
        return ExitUsage;
    }
    parsed.input = positional[0];
    parsed.output = positional[1];
    return std::nullopt;
}

bool ReadMovieFile(const std::string& arg, std::string& bytes) {
    const FileResult read = arg == "-" ? ReadDescriptorBytes(STDIN_FILENO, MaxMovieBytes, bytes)
                                       : ReadFileBytes(arg, MaxMovieBytes, bytes);
    if (!read.ok) Fail(arg, read.error);
    return read.ok;
}

}  // namespace

int RenderCommand(const Arguments& args) {
    RenderArguments parsed;
    if (const auto exit = ParseArguments(args, parsed)) return *exit;
    if (!DistinctFiles(parsed.input, parsed.output)) return ExitFailure;
    std::string file;
    if (!ReadMovieFile(parsed.input, file)) return ExitFailure;
    const MovieReadResult read = ReadMovie(AsBytes(file));
    if (!read.ok) return Fail(parsed.input, read.error);

    const QSize size = StageSize(read.movie, parsed.scale);
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide) {
        return Fail(parsed.input, "the picture would be larger than " +
                                      std::to_string(MaxPictureSide) + " pixels a side");
    }
    const QImage picture = RenderMovie(read.movie, size);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG")) {
        return Fail(parsed.output, "the picture could not be made");
    }
    return WriteOutput(parsed.output, std::string_view(png.constData(), png.size())) ? ExitOk
                                                                                     : ExitFailure;
}

}  // namespace nubiro::nfla
