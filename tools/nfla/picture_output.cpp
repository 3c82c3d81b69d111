/*
 * Turns a picture command's arguments into an input, an output and a scale, then a movie into a
 * PNG. ParsePictureArguments gives an exit status when the command must stop and nothing when it
 * may go on. WritePicture goes from stage size to image to PNG bytes in memory, and opens the
 * output last, so a failed drawing leaves an existing file as it was.
 */
#include "picture_output.h"

#include <QByteArray>
#include <QImage>
#include <charconv>
#include <cstdio>
#include <vector>

#include "render/document_picture.h"
#include "render/movie_render.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr double MaxScale = 64.0;
constexpr int MaxPictureSide = 8192;

// The whole text must be a number: "2x" stops at the x and is refused. The range test also turns
// away "nan" and "inf", which from_chars accepts.
bool ParseScale(std::string_view text, double& scale) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    return error == std::errc{} && end == text.data() + text.size() && scale > 0 &&
           scale <= MaxScale;
}

void PrintUsage(std::string_view usage, std::FILE* to) {
    std::fprintf(to, "usage: %.*s\n", static_cast<int>(usage.size()), usage.data());
}

}  // namespace

std::optional<int> ParsePictureArguments(const Arguments& args, std::string_view usage,
                                         std::string_view what, PictureArguments& parsed) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage(usage, stdout);
        std::printf(
            "Draws %.*s as a PNG picture of its own size, or K times it\n"
            "(0 < K <= 64). \"-\" stands for standard input or output.\n",
            static_cast<int>(what.size()), what.data());
        return ExitOk;
    }
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A --scale with nothing after it counts as positional, so "IN OUT --scale" makes three
        // and ends in the usage message.
        if (args[i] == "--scale" && i + 1 < args.size()) {
            if (!ParseScale(args[++i], parsed.scale)) {
                // Searching from 5 skips "nfla ", so "nfla png IN.nfla ..." is cut at index 8 to
                // "nfla png"; usage must begin that way.
                const std::string_view name = usage.substr(0, usage.find(' ', 5));
                std::fprintf(stderr, "%.*s: --scale wants a number above 0 and at most %g\n",
                             static_cast<int>(name.size()), name.data(), MaxScale);
                return ExitUsage;
            }
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        PrintUsage(usage, stderr);
        return ExitUsage;
    }
    parsed.input = positional[0];
    parsed.output = positional[1];
    return std::nullopt;
}

int WritePicture(const Movie& movie, const PictureArguments& parsed) {
    const QSize size = StageSize(movie, parsed.scale);
    // Tested before the image is allocated: at four bytes a pixel, 8192 by 8192 already takes 256
    // MiB.
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide) {
        return Fail(parsed.input, "the picture would be larger than " +
                                      std::to_string(MaxPictureSide) + " pixels a side");
    }
    QImage picture(size, QImage::Format_RGB32);
    if (!picture.isNull() && !RenderMovieOver(movie, picture)) {
        return Fail(parsed.input, TooComplexToDraw);
    }
    QByteArray png;
    if (const FileResult encoded = EncodePng(picture, parsed.scale, png); !encoded.ok) {
        return Fail(parsed.output, encoded);
    }
    return WriteOutput(parsed.output, std::string_view(png.constData(), png.size())) ? ExitOk
                                                                                     : ExitFailure;
}

}  // namespace nubiro::nfla
