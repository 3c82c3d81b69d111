// What of the drawing its movie shows, and where: twips to the pixel, the farthest start and
// delta the movie writes, a segment as it is drawn, and which segments are drawn. The movie, the
// SVG picture and the part of the display a step changes take these from here, so that they
// show the same lines in the same places.
#pragma once

#include <algorithm>
#include <cstdint>

#include "document/document.h"
#include "document/stroke.h"

namespace nubiro {

constexpr std::int32_t TwipsPerPixel = 20;

// Largest start coordinate and delta the movie writes, in twips: what a stroke can reach. Larger
// values can only come from an edited work file and are clamped.
constexpr std::int32_t MaxMovieCoordinate = MaxPointerReach * TwipsPerPixel;
constexpr std::int32_t MaxMovieDelta = 2 * MaxMovieCoordinate;

// The segment as it is drawn: start and delta clamped to the reach above.
constexpr Segment ClampedSegment(const Segment& segment) {
    return {std::clamp(segment.X, -MaxMovieCoordinate, MaxMovieCoordinate),
            std::clamp(segment.Y, -MaxMovieCoordinate, MaxMovieCoordinate),
            std::clamp(segment.DX, -MaxMovieDelta, MaxMovieDelta),
            std::clamp(segment.DY, -MaxMovieDelta, MaxMovieDelta), segment.Style};
}

// The line styles the movie lists: the table up to StyleTop, at least one.
inline std::int32_t MovieStyleCount() { return std::clamp(StyleTop + 1, 1, MaxStyleIndex + 1); }

// One past the last segment: SegmentCount within the table.
inline std::int32_t SegmentsEnd() { return std::clamp(SegmentCount, 1, MaxSegmentIndex + 1); }

// Segment k of 1..SegmentsEnd() − 1 is drawn when it is not erased and names a listed style.
inline bool SegmentDrawn(std::int32_t k) {
    return !Erased[k] && Segments[k].Style >= 1 && Segments[k].Style <= MovieStyleCount();
}

}  // namespace nubiro
