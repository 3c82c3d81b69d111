// The bytes of a gzip member's frame (RFC 1952) that the writer and the reader share.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nubiro {

constexpr std::uint8_t GzipMagic[2] = {0x1F, 0x8B};
constexpr std::uint8_t DeflateMethod = 8;
constexpr std::uint8_t GzipUnix = 3;  // the header's OS field, as zlib writes it by default

// Header flags.
constexpr std::uint8_t FlagHeaderCrc = 0x02;
constexpr std::uint8_t FlagExtra = 0x04;
constexpr std::uint8_t FlagName = 0x08;
constexpr std::uint8_t FlagComment = 0x10;
constexpr std::uint8_t ReservedFlags = 0xE0;

// Magic, method, flags, time, extra flags and OS.
constexpr std::size_t FixedHeaderBytes = 10;
constexpr std::size_t TrailerBytes = 8;  // CRC-32 and size, both little-endian

}  // namespace nubiro
