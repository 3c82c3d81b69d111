// Sizes of the movie and bit buffers, worked out once for the largest document the tables allow,
// so that no document can overflow them.
#pragma once

#include <cstdint>

#include "document/document.h"
#include "document/movie_reach.h"
#include "swf/swf_vocabulary.h"

namespace nubiro {

// A straight edge holds deltas up to this magnitude (17-bit fields); longer segments are written
// as several edges.
constexpr std::int32_t MaxEdgeDelta = 65535;

constexpr std::int32_t MaxStyleChangeBits =
    6 + 5 + 2 * SignedBitCount(MaxMovieCoordinate) + SignedBitCount(MaxStyleIndex + 1);
constexpr std::int32_t MaxEdgesPerSegment = (MaxMovieDelta + MaxEdgeDelta - 1) / MaxEdgeDelta;
constexpr std::int32_t MaxEdgeBits = 7 + 2 * SignedBitCount(MaxEdgeDelta);
constexpr std::int32_t MaxSegmentBits = MaxStyleChangeBits + MaxEdgesPerSegment * MaxEdgeBits;

// Record bits of the largest shape, the end record and a whole byte of packing slack.
constexpr std::int32_t BitBufferCells = MaxSegmentIndex * MaxSegmentBits + 6 + 16;

// Everything before the shape records (a 9-byte rectangle twice, an extended style count and
// every style), the records, and what follows them.
constexpr std::int32_t MovieBufferBytes =
    64 + 5 * (MaxStyleIndex + 1) + BitBufferCells / 8 + 2 + 16;

}  // namespace nubiro
