// The body of a DefineShape, DefineShape2 or DefineShape3 tag: id, bounds, style tables and the
// shape records, turned into edges in absolute twips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "swf/movie_reader.h"
#include "swf/swf_vocabulary.h"

namespace nubiro {

// Adds at most edgesLeft edges to shape and takes their number off edgesLeft. Returns what is
// wrong with the tag, or an empty string.
std::string ReadShapeTag(int code, std::span<const std::uint8_t> body, std::size_t& edgesLeft,
                         MovieShape& shape);

}  // namespace nubiro
