// Bytes and files for the tests: hex listings, and whole files read and written as they are.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nubiro::testing {

using Bytes = std::vector<std::uint8_t>;

// Bytes from a hex listing such as "46 57 53 05".
Bytes Hex(const std::string& listing);

// The bytes of a hex listing as a string.
std::string HexText(const std::string& listing);

std::string AsString(const Bytes& bytes);

// The bytes of a file, empty when it cannot be read.
Bytes ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

// A PNG picture's density from its pHYs chunk, in dots per metre across and down; {0, 0} when it
// has none or does not give it in metres.
struct PngDensity {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    bool operator==(const PngDensity&) const = default;
};
PngDensity DensityOfPng(std::string_view png);

// text as one gzip member made by zlib in one call, at zlib's level (0–9), with a comment in its
// header when one is given: edit files as the tests make them, whatever the program writes.
std::string Gzip(std::string_view text, std::string_view comment = {}, int level = 6);

// Replaces what the file holds with exactly these bytes.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace nubiro::testing
