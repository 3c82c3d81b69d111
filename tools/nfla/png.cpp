// nfla png: an edit file drawn as the program shows it: the movie nfla export writes for it,
// built in memory and drawn by the program's own renderer, at the canvas's size or K times it.
#include <array>

#include "commands.h"
#include "picture_output.h"
#include "render/document_picture.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

constexpr std::array Options{ScaleOption};
constexpr std::array Formats{OutputFormat::Png};

int Png(const ParsedArguments& args) {
    PictureArguments parsed;
    if (const auto exit = ReadPictureArguments(args, parsed)) return *exit;
    if (!DistinctFiles(parsed.input, parsed.output)) return ExitFailure;
    std::string text;
    if (!ReadEditFile(parsed.input, text) || !OpenWorkText(parsed.input, text)) {
        return ExitFailure;
    }
    AddStartPenStyle();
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
                         "The picture is of the canvas's own size, or K times it (0 < K <= 64).\n",
                         Png};

}  // namespace nubiro::nfla
