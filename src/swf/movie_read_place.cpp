#include "swf/movie_read_place.h"

#include "swf/movie_read_bits.h"

namespace nubiro {

namespace {

constexpr std::uint8_t HasClipDepth = 0x40;
constexpr std::uint8_t HasMatrix = 0x04;
constexpr std::uint8_t HasCharacter = 0x02;
constexpr std::uint8_t MovesDepth = 0x01;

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
    const std::uint16_t character = (flags & HasCharacter) ? bits.U16() : 0;
    const MovieMatrix matrix = (flags & HasMatrix) ? ReadMatrix(bits) : MovieMatrix{};
    if (bits.Failed()) return CutShort("PlaceObject2");

    const auto existing = depths.find(depth);
    if (flags & MovesDepth) {
        // Changes what stands at the depth; nothing there means nothing to change.
        if (existing == depths.end()) return {};
        if (flags & HasCharacter) existing->second.CharacterId = character;
        if (flags & HasMatrix) existing->second.Matrix = matrix;
        if (flags & HasClipDepth) existing->second.Mask = true;
        return {};
    }
    if (!(flags & HasCharacter)) return {};
    depths[depth] = Placement{character, matrix, (flags & HasClipDepth) != 0};
    return {};
}

}  // namespace nubiro
