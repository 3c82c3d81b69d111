/*
 * Turns hex listings, files and text into the byte strings the tests work with, and reads a PNG's
 * density. Listings and file contents become Bytes first; AsString then copies them whole, zero
 * bytes included. A failed read or compression gives an empty result instead of an error.
 */
#include "support/bytes.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace nubiro::testing {

// Reading stops at the first text that is not hex and keeps the bytes before it; a value above FF
// keeps only its low eight bits.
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

// Needs four bytes from at on. The cast keeps bytes above 7F from extending their sign: 00 00 0B
// 13 gives 2835.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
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
        if (png.substr(at + 4, 4) == "pHYs" && length == 9 && at + 17 <= png.size()) {
            if (static_cast<std::uint8_t>(png[at + 16]) != UnitMetre) return {};
            return {BigEndian32(png, at + 8), BigEndian32(png, at + 12)};
        }
        // The length counts the data alone; 12 covers the length, type and CRC, so 13 data bytes
        // at 8 lead to 33.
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
    // The temporary stream closes as the statement ends, so its buffer is flushed before the
    // return.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Gzip(std::string_view text, std::string_view comment, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    std::string terminated(comment);  // zlib reads the comment up to its zero byte
    gz_header header{};
    header.os = 3;  // Unix, as zlib writes it without a header given
    if (!comment.empty()) {
        header.comment = reinterpret_cast<Bytef*>(terminated.data());
        // zlib keeps pointers to header and terminated, so both must live until deflate has run.
        deflateSetHeader(&stream, &header);
    }
    // A single Z_FINISH call completes only if the whole member fits.
    std::string out(deflateBound(&stream, text.size()) + comment.size() + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(status == Z_STREAM_END ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}

}  // namespace nubiro::testing
