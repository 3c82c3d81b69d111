/*
 * Keeps a map from depth to placement up to date as place and remove tags are applied in turn.
 * Each reader decodes the fields it needs and tests Failed() before touching the map, so a tag cut
 * short leaves the display list as it was. An empty string is returned even where a tag changes
 * nothing.
 */
#include "swf/movie_read_place.h"

#include "swf/movie_read_bits.h"
#include "swf/swf_vocabulary.h"

namespace nubiro {

namespace {

std::string CutShort(const char* tag) {
    return std::string("A ") + tag + " tag is shorter than its fields.";
}

}  // namespace

std::string ReadPlaceObject(std::span<const std::uint8_t> body, DisplayDepths& depths) {
    MovieBits bits(body);
    Placement placement;
    placement.CharacterId = bits.U16();
    const std::uint16_t depth = bits.U16();
    placement.Matrix = ReadMatrix(bits);
    if (bits.Failed()) return CutShort("PlaceObject");
    depths[depth] = placement;  // a colour transform may follow; it is not used
    return {};
}

std::string ReadPlaceObject2(std::span<const std::uint8_t> body, DisplayDepths& depths) {
    MovieBits bits(body);
    const std::uint8_t flags = bits.U8();
    const std::uint16_t depth = bits.U16();
    // The flags alone tell which fields are present, so character and matrix must be read in this
    // order.
    const std::uint16_t character = (flags & PlaceHasCharacter) ? bits.U16() : 0;
    const MovieMatrix matrix = (flags & PlaceHasMatrix) ? ReadMatrix(bits) : MovieMatrix{};
    if (bits.Failed()) return CutShort("PlaceObject2");

    const auto existing = depths.find(depth);
    if (flags & PlaceMovesDepth) {
        // Changes what stands at the depth; nothing there means nothing to change.
        if (existing == depths.end()) return {};
        // Only flagged fields change: a move with just a matrix keeps the character and the mask.
        if (flags & PlaceHasCharacter) existing->second.CharacterId = character;
        if (flags & PlaceHasMatrix) existing->second.Matrix = matrix;
        if (flags & PlaceHasClipDepth) existing->second.Mask = true;
        return {};
    }
    if (!(flags & PlaceHasCharacter)) return {};
    // Replaces whatever stood at the depth, including its matrix and mask.
    depths[depth] = Placement{character, matrix, (flags & PlaceHasClipDepth) != 0};
    return {};
}

// Takes the depth's character off the display list; the character id it names is not checked.
std::string ReadRemoveObject(std::span<const std::uint8_t> body, DisplayDepths& depths) {
    MovieBits bits(body);
    bits.U16();  // CharacterId
    const std::uint16_t depth = bits.U16();
    if (bits.Failed()) return CutShort("RemoveObject");
    // Erasing an empty depth does nothing and is no error.
    depths.erase(depth);
    return {};
}

std::string ReadRemoveObject2(std::span<const std::uint8_t> body, DisplayDepths& depths) {
    MovieBits bits(body);
    const std::uint16_t depth = bits.U16();
    if (bits.Failed()) return CutShort("RemoveObject2");
    depths.erase(depth);
    return {};
}

}  // namespace nubiro
