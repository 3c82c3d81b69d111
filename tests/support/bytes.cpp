/*
 * Turns hex listings and whole files into bytes or strings and back, and walks a PNG's chunks for
 * its density. The text forms go through the byte forms, so no character is translated.
 */
#include "support/bytes.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace nubiro::testing {

// Reading stops at the first item that is not hex; a value above FF keeps its low byte.
Bytes Hex(const std::string& listing) {
    std::istringstream in(listing);
    Bytes bytes;
    unsigned value = 0;
    while (in >> std::hex >> value) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

std::string HexText(const std::string& listing) { return AsString(Hex(listing)); }

std::string AsString(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast stops a signed char from spreading its sign over the higher bytes.
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

}  // namespace

// Chunks follow the 8-byte signature: length, type, data, CRC.
PngDensity DensityOfPng(std::string_view png) {
    constexpr std::uint8_t UnitMetre = 1;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian32(png, at);
        // The data starts at 8: across, down at 12, unit at 16, hence 17 bytes.
        if (png.substr(at + 4, 4) == "pHYs" && length == 9 && at + 17 <= png.size()) {
            if (static_cast<std::uint8_t>(png[at + 16]) != UnitMetre) return {};
            return {BigEndian32(png, at + 8), BigEndian32(png, at + 12)};
        }
        // Widened first, so a huge length cannot wrap in 32 bits.
        at += 12 + std::size_t{length};
    }
    return {};
}

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path) { return AsString(ReadBytes(path)); }

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    // The temporary stream closes when this statement ends.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace nubiro::testing
