#include "swf/replay_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "document/document.h"
#include "document/movie_reach.h"
#include "document/replay_order.h"
#include "swf/bit_writer.h"
#include "swf/movie_bytes.h"
#include "swf/movie_writer.h"
#include "swf/swf_vocabulary.h"

namespace nubiro {

namespace {

constexpr std::int32_t MaxStyleNumber = MaxStyleIndex + 1;

// One frame's new segments grouped by style, drawing order kept within each style: the styles
// it uses in increasing order in FrameStyles[0 … FrameStyleTop − 1], style s's segments in
// FrameOrder[FrameStyleStart[s] … FrameStyleEnd[s] − 1].
std::array<std::int32_t, MaxStyleNumber + 1> FrameStyleStart{};
std::array<std::int32_t, MaxStyleNumber + 1> FrameStyleEnd{};
std::array<std::int32_t, MaxStyleNumber> FrameStyles{};
std::int32_t FrameStyleTop = 0;
std::array<std::int32_t, MaxSegmentIndex> FrameOrder{};

// The depth of style s's next shape, when every style of a frame has a shape of its own: the
// shapes of lower styles lie under those of higher ones, and a style's in the order drawn.
std::array<std::int32_t, MaxStyleNumber + 1> NextDepth{};

std::int32_t StyleOf(std::int32_t listed) { return Segments[ReplaySegments[listed]].Style; }

// FrameStyles for the listed segments first … end − 1; FrameStyleEnd holds their counts.
void FindFrameStyles(std::int32_t first, std::int32_t end) {
    for (std::int32_t s = 0; s < FrameStyleTop; ++s) FrameStyleEnd[FrameStyles[s]] = 0;
    FrameStyleTop = 0;
    for (std::int32_t i = first; i < end; ++i) {
        const std::int32_t style = StyleOf(i);
        if (FrameStyleEnd[style]++ == 0) FrameStyles[FrameStyleTop++] = style;
    }
    std::sort(FrameStyles.begin(), FrameStyles.begin() + FrameStyleTop);
}

void GroupFrame(std::int32_t first, std::int32_t end) {
    FindFrameStyles(first, end);
    std::int32_t next = 0;
    for (std::int32_t s = 0; s < FrameStyleTop; ++s) {
        const std::int32_t style = FrameStyles[s];
        FrameStyleStart[style] = next;
        next += FrameStyleEnd[style];
        FrameStyleEnd[style] = FrameStyleStart[style];
    }
    for (std::int32_t i = first; i < end; ++i)
        FrameOrder[FrameStyleEnd[StyleOf(i)]++] = ReplaySegments[i];
}

// Shapes the replay needs when each style of a frame has its own; NextDepth is set for them.
std::int64_t CountStyleShapes(std::int32_t frames) {
    std::fill(NextDepth.begin(), NextDepth.end(), 0);
    for (std::int32_t f = 1; f <= frames; ++f) {
        FindFrameStyles(ReplayShown(f - 1, frames), ReplayShown(f, frames));
        for (std::int32_t s = 0; s < FrameStyleTop; ++s) ++NextDepth[FrameStyles[s]];
    }
    std::int64_t shapes = 0;
    for (std::int32_t style = 1; style <= MaxStyleNumber; ++style) {
        const std::int32_t count = NextDepth[style];
        NextDepth[style] =
            static_cast<std::int32_t>(std::min<std::int64_t>(shapes + 1, MaxReplayShapes));
        shapes += count;
    }
    return shapes;
}

// The movie vector grows under the cursor as shapes are added.
class ReplayOut {
  public:
    explicit ReplayOut(std::vector<std::uint8_t>& movie) : movie_(movie) {
        movie_.assign(256, 0);
        bytes.buffer = movie_;
    }

    void Ensure(std::int64_t more) {
        const auto needed = static_cast<std::size_t>(bytes.length + more);
        if (needed <= movie_.size()) return;
        movie_.resize(std::max(needed, 2 * movie_.size()));
        bytes.buffer = movie_;
    }

    void Finish() { movie_.resize(static_cast<std::size_t>(bytes.length)); }

    MovieBytes bytes;

  private:
    std::vector<std::uint8_t>& movie_;
};

// The shape records of the styles FrameStyles[from … to − 1], numbered 1 on in the shape's own
// table, into the bit buffer. Every segment is written as the one-frame movie writes it: a style
// change that moves the pen and sets its style, then its edges, so that players make the same
// paths of it in both movies.
void WriteFrameRecords(std::int32_t from, std::int32_t to, std::int32_t lineBits) {
    BitLength = 0;
    for (std::int32_t s = from; s < to; ++s) {
        const std::int32_t style = FrameStyles[s];
        for (std::int32_t i = FrameStyleStart[style]; i < FrameStyleEnd[style]; ++i) {
            WriteSegmentRecords(GlobalBitCells(), Segments[FrameOrder[i]], s - from + 1, lineBits);
        }
    }
}

// A shape of the styles FrameStyles[from … to − 1] with the given id, placed at depth.
void AddShape(ReplayOut& out, std::int32_t from, std::int32_t to, std::int32_t id,
              std::int32_t depth) {
    const std::int32_t styleCount = to - from;
    const auto lineBits =
        static_cast<std::int32_t>(std::bit_width(static_cast<std::uint32_t>(styleCount)));
    WriteFrameRecords(from, to, lineBits);
    const std::int32_t recordBytes = (BitLength + 6 + 7) / 8;  // and the end record
    const int code = ShapeCodeFor(styleCount);
    const std::int32_t countBytes = code == DefineShapeCode ? 1 : 3;
    const std::int32_t bodyLength =
        2 + out.bytes.rectBytes + 1 + countBytes + 5 * styleCount + 1 + recordBytes;
    out.Ensure(6 + bodyLength + 7);
    MovieBytes& bytes = out.bytes;
    if (bodyLength < static_cast<std::int32_t>(LongTagLength)) {
        bytes.TagHeader(code, bodyLength);
    } else {
        bytes.U32At(bytes.LongTagHeader(code), static_cast<std::uint32_t>(bodyLength));
    }
    bytes.U16(id);
    WriteShapeBounds(bytes);
    bytes.Byte(0);  // FillStyleCount
    WriteLineStyleCount(bytes, styleCount);
    const MovieSource stage = TableStage();
    for (std::int32_t s = from; s < to; ++s) WriteLineStyle(bytes, stage, FrameStyles[s] - 1);
    bytes.Byte(lineBits);  // NumFillBits 0, NumLineBits
    PackBits(bytes.buffer, bytes.length, BitLength + 5);
    bytes.length += recordBytes;
    ClearBits();
    bytes.TagHeader(PlaceObject2Code, 5);
    bytes.Byte(PlaceHasCharacter);
    bytes.U16(depth);
    bytes.U16(id);
}

}  // namespace

void BuildReplayMovie(std::vector<std::uint8_t>& movie, std::int32_t seconds, std::int32_t rate) {
    const std::int32_t frames = std::clamp(seconds, MinReplaySeconds, MaxReplaySeconds) *
                                std::clamp(rate, MinReplayRate, MaxReplayRate);
    ListReplaySegments();
    const bool shapePerStyle = CountStyleShapes(frames) <= MaxReplayShapes;
    ReplayOut out(movie);
    out.Ensure(std::int64_t{ReplayLength} * 8 + std::int64_t{frames} * 2);
    WriteMovieStart(out.bytes, TableStage(), GlobalBitCells(),
                    std::clamp(rate, MinReplayRate, MaxReplayRate), frames);
    std::int32_t shapes = 0;
    for (std::int32_t f = 1; f <= frames; ++f) {
        const std::int32_t first = ReplayShown(f - 1, frames);
        const std::int32_t end = ReplayShown(f, frames);
        if (end > first) {
            GroupFrame(first, end);
            if (shapePerStyle) {
                for (std::int32_t s = 0; s < FrameStyleTop; ++s) {
                    AddShape(out, s, s + 1, ++shapes, NextDepth[FrameStyles[s]]++);
                }
            } else {
                ++shapes;
                AddShape(out, 0, FrameStyleTop, shapes, shapes);
            }
        }
        out.Ensure(8);
        if (f == frames) {
            out.bytes.TagHeader(DoActionCode, 2);
            out.bytes.Byte(ActionStop);
            out.bytes.Byte(ActionEnd);
        }
        out.bytes.TagHeader(ShowFrameCode, 0);
    }
    out.bytes.TagHeader(EndCode, 0);
    out.bytes.U32At(4, static_cast<std::uint32_t>(out.bytes.length));
    out.Finish();
}

}  // namespace nubiro
