// The document as an SVG 1.1 picture, for web pages and documents: the canvas with its white
// background and every line style's live segments as one round-capped path, stacked as the
// movie's display stacks them, so that the picture is the one the movie shows.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_result.h"

namespace nubiro {

// Replaces text by the SVG of the current document. title, the file's name, becomes the
// picture's <title>; an empty one gives none.
void WriteSvgText(std::string& text, std::string_view title);

// Appends the picture's paths, one for each line style that has live segments, lowest style
// first, as WriteSvgText writes them.
void AppendPicturePaths(std::string& text);

// Replaces the file at path by the SVG of the current document, as a whole and flushed to disk.
FileResult WriteSvgFile(const std::filesystem::path& path, std::string_view title);

}  // namespace nubiro
