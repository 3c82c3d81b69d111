// What nfla render and nfla png share: the arguments IN OUT [--scale K], and a movie's frame
// drawn by the program's own renderer and written as a PNG picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands.h"
#include "swf/movie_reader.h"

namespace nubiro::nfla {

struct PictureArguments {
    std::string input;
    std::string output;
    double scale = 1.0;
};

// The arguments, or the exit status after a usage message. usage is the command's synopsis
// ("nfla render IN.swf OUT.png [--scale K]"), what what --help says it draws.
std::optional<int> ParsePictureArguments(const Arguments& args, std::string_view usage,
                                         std::string_view what, PictureArguments& parsed);

// The movie's frame at the stage's size times the scale, written as a PNG to the output; the
// exit status. A picture too large to make is refused with nothing written.
int WritePicture(const Movie& movie, const PictureArguments& parsed);

}  // namespace nubiro::nfla
