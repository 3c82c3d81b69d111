// nfla render: a movie's first frame drawn by the program's own reader and renderer into a PNG
// picture, at the stage's size or K times it.
#include <unistd.h>

#include <string>

#include "commands.h"
#include "files/file_bytes.h"
#include "picture_output.h"
#include "swf/movie_reader.h"
#include "tool_io.h"

namespace nubiro::nfla {

namespace {

bool ReadMovieFile(const std::string& arg, std::string& bytes) {
    const FileResult read = arg == "-" ? ReadDescriptorBytes(STDIN_FILENO, MaxMovieBytes, bytes)
                                       : ReadFileBytes(arg, MaxMovieBytes, bytes);
    if (!read.ok) Fail(arg, read.error);
    return read.ok;
}

}  // namespace

int RenderCommand(const Arguments& args) {
    PictureArguments parsed;
    if (const auto exit = ParsePictureArguments(args, "nfla render IN.swf OUT.png [--scale K]",
                                                "the movie's first frame", parsed)) {
        return *exit;
    }
    if (!DistinctFiles(parsed.input, parsed.output)) return ExitFailure;
    std::string file;
    if (!ReadMovieFile(parsed.input, file)) return ExitFailure;
    const MovieReadResult read = ReadMovie(AsBytes(file));
    if (!read.ok) return Fail(parsed.input, read.error);
    return WritePicture(read.movie, parsed);
}

}  // namespace nubiro::nfla
