// nfla png: an edit file drawn as the program shows it: the movie nfla export writes for it,
// built in memory and drawn by the program's own renderer, at the canvas's size or K times it.
#include "commands.h"
#include "picture_output.h"
#include "render/document_picture.h"
#include "tool_io.h"

namespace nubiro::nfla {

int PngCommand(const Arguments& args) {
    PictureArguments parsed;
    if (const auto exit = ParsePictureArguments(args, "nfla png IN.nfla OUT.png [--scale K]",
                                                "the edit file's drawing", parsed)) {
        return *exit;
    }
    if (!DistinctFiles(parsed.input, parsed.output)) return ExitFailure;
    std::string text;
    if (!ReadEditFile(parsed.input, text) || !OpenWorkText(parsed.input, text)) {
        return ExitFailure;
    }
    AddStartPenStyle();
    const MovieReadResult read = ReadDocumentMovie();
    if (!read.ok) return Fail(parsed.input, read.error);
    return WritePicture(read.movie, parsed);
}

}  // namespace nubiro::nfla
