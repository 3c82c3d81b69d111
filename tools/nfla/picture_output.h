// What nfla render and nfla png share: the arguments IN OUT [--scale K], and a movie's frame
// drawn by the program's own renderer and written as a PNG picture.
#pragma once

#include <QSize>
#include <optional>
#include <string>

#include "commands.h"
#include "swf/movie_reader.h"

namespace nubiro::nfla {

// The longest side of a picture nfla draws, in pixels.
constexpr int MaxPictureSide = 8192;

// --scale K, as both commands take it.
constexpr OptionSyntax ScaleOption{"scale", "K"};

struct PictureArguments {
    std::string input;
    std::string output;
    double scale = 1.0;
};

// The operands and the scale, or ExitUsage after a message for a scale out of range.
std::optional<int> ReadPictureArguments(const ParsedArguments& args, PictureArguments& parsed);

// ExitFailure after a message naming the input when a picture of this size is too large to
// make; nothing when it can be made.
std::optional<int> RefuseLargePicture(const std::string& input, QSize size);

// The movie's frame at the stage's size times the scale, written as a PNG to the output; the
// exit status. A picture too large to make is refused with nothing written.
int WritePicture(const Movie& movie, const PictureArguments& parsed);

}  // namespace nubiro::nfla
