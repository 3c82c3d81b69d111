// The zlib stream of a compressed (CWS) movie, decompressed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nubiro {

// Decompresses at most limit bytes into out. A stream that ends early, or whose input runs out,
// gives what came out of it; only damaged data is an error. Returns an empty string or the error.
std::string InflateMovie(std::span<const std::uint8_t> compressed, std::size_t limit,
                         std::vector<std::uint8_t>& out);

}  // namespace nubiro
