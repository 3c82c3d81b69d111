/*
 * Checks the arguments of the picture commands and turns a movie into PNG bytes. WritePicture goes
 * from the stage's size through the size limit, drawing and encoding to the output; a step that
 * fails returns its exit status at once, so the output is written only when the PNG is complete.
 */
#include "picture_output.h"

#include <QByteArray>
#include <QImage>
#include <charconv>
#include <string>

#include "render/document_picture.h"
#include "render/movie_render.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr double MaxScale = 64.0;

// The end check refuses trailing text such as "2x"; "nan" parses but fails scale > 0, and "inf"
// fails the upper bound.
bool ParseScale(std::string_view text, double& scale) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    return error == std::errc{} && end == text.data() + text.size() && scale > 0 &&
           scale <= MaxScale;
}

}  // namespace

std::optional<int> ReadPictureArguments(const ParsedArguments& args, PictureArguments& parsed) {
    parsed.input = args.operands[0];
    parsed.output = args.operands[1];
    const std::string* scale = args.Value(ScaleOption.name);
    if (scale != nullptr && !ParseScale(*scale, parsed.scale)) {
        return UsageError(args.command, "--scale wants a number above 0 and at most " +
                                            std::to_string(static_cast<int>(MaxScale)));
    }
    return std::nullopt;
}

std::optional<int> RefuseLargePicture(const std::string& input, QSize size) {
    if (size.width() <= MaxPictureSide && size.height() <= MaxPictureSide) return std::nullopt;
    return Fail(input, "the picture would be larger than " + std::to_string(MaxPictureSide) +
                           " pixels a side");
}

int WritePicture(const Movie& movie, const PictureArguments& parsed) {
    const QSize size = StageSize(movie, parsed.scale);
    // Tested before the image is made, because its memory grows with the square of the scale: 8192
    // x 8192 at 4 bytes a pixel is already 256 MiB.
    if (const auto refused = RefuseLargePicture(parsed.input, size)) return *refused;
    QImage picture(size, QImage::Format_RGB32);
    // A null image is not drawn on; EncodePng's result then decides the outcome.
    if (!picture.isNull() && !RenderMovieOver(movie, picture)) {
        return Fail(parsed.input, TooComplexToDraw);
    }
    QByteArray png;
    if (const FileResult encoded = EncodePng(picture, parsed.scale, png); !encoded.ok) {
        return FailOutput(parsed.output, encoded);
    }
    return WriteOutput(parsed.output, std::string_view(png.constData(), png.size())) ? ExitOk
                                                                                     : ExitFailure;
}

}  // namespace nubiro::nfla
