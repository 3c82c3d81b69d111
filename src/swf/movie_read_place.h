// PlaceObject, PlaceObject2, RemoveObject and RemoveObject2 tags: the display list of the frame
// being read, by depth.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "swf/movie_reader.h"

namespace nubiro {

struct Placement {
    std::uint16_t CharacterId = 0;
    MovieMatrix Matrix;
    bool Mask = false;  // a clipping layer: not drawn itself
};

using DisplayDepths = std::map<std::uint16_t, Placement>;

// Applies one tag's body to the display list. Returns what is wrong, or an empty string.
std::string ReadPlaceObject(std::span<const std::uint8_t> body, DisplayDepths& depths);
std::string ReadPlaceObject2(std::span<const std::uint8_t> body, DisplayDepths& depths);
std::string ReadRemoveObject(std::span<const std::uint8_t> body, DisplayDepths& depths);
std::string ReadRemoveObject2(std::span<const std::uint8_t> body, DisplayDepths& depths);

}  // namespace nubiro
