// The self-drawing SVG: the lines appear over the replay's seconds in the replay order, a step
// at a time at the movie's default frame rate; CSS animations, no script. Each step's paths are
// hidden of themselves and shown by an animation until the end, when the SVG picture's own paths,
// hidden until then, take their place: a browser shows the white canvas at the start and exactly
// the SVG picture at the end, and a viewer that ignores animations, or a browser told to reduce
// motion, the SVG picture at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_result.h"

namespace nubiro {

// Replaces text by the self-drawing SVG of the current document, `seconds` long (within the
// replay's limits). title becomes its <title>; an empty one gives none.
void WriteSvgReplayText(std::string& text, std::string_view title, std::int32_t seconds);

// Replaces the file at path by it, as a whole and flushed to disk.
FileResult WriteSvgReplayFile(const std::filesystem::path& path, std::string_view title,
                              std::int32_t seconds);

}  // namespace nubiro
