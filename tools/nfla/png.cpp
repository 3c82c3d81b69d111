// nfla png: an edit file drawn as the program shows it: the movie nfla export writes for it,
// built in memory and drawn by the program's own renderer, at the canvas's size, K times it, or
// as large as fits N × N pixels: the thumbnail a file manager asks for.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "commands.h"
#include "document/document.h"
#include "picture_output.h"
#include "render/document_picture.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr OptionSyntax SizeOption{"size", "N"};
constexpr std::array Options{ScaleOption, SizeOption};
constexpr std::array Formats{OutputFormat::Png};

// The side --size names, 0 without it; false when it names no side a picture can have.
bool ReadSize(const ParsedArguments& args, int& size) {
    const std::string* text = args.Value(SizeOption.name);
    if (text == nullptr) return true;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), size);
    return error == std::errc{} && end == text->data() + text->size() && size >= 1 &&
           size <= MaxPictureSide;
}

// The scale at which the canvas fits size × size, kept in proportion.
double FittingScale(int size) {
    return std::min(static_cast<double>(size) / CanvasWidth,
                    static_cast<double>(size) / CanvasHeight);
}

int Png(const ParsedArguments& args) {
    int size = 0;
    if (!ReadSize(args, size)) {
        return UsageError(args.command, "--size wants a whole number from 1 to " +
                                            std::to_string(MaxPictureSide));
    }
    if (size != 0 && args.Value(ScaleOption.name) != nullptr) {
        return UsageError(args.command, "--size and --scale cannot be given together");
    }
    PictureArguments parsed;
    if (const auto exit = ReadPictureArguments(args, parsed)) return *exit;
    if (!OpenDrawingFor(parsed.input, parsed.output)) return ExitFailure;
    AddStartPenStyle();
    if (size != 0) parsed.scale = FittingScale(size);
    const MovieReadResult read = ReadDocumentMovie();
    if (!read.ok) return Fail(parsed.input, Clause(read.error));
    return WritePicture(read.movie, parsed);
}

}  // namespace

const Command PngCommand{"png",
                         "IN.nfla OUT.png",
                         Options,
                         Formats,
                         "draw an edit file's drawing as a PNG picture",
                         "The picture is of the canvas's own size, or K times it (0 < K <= 64),\n"
                         "or as large as fits N x N pixels in the canvas's proportions\n"
                         "(1 <= N <= 8192), as a file manager's thumbnail.\n",
                         Png};

}  // namespace nubiro::nfla
