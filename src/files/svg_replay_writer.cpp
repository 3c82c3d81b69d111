#include "files/svg_replay_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/document.h"
#include "document/movie_reach.h"
#include "document/replay_order.h"
#include "files/atomic_file.h"
#include "files/file_bytes.h"
#include "files/svg_markup.h"
#include "files/svg_writer.h"

namespace nubiro {

namespace {

constexpr std::size_t ReservedSegmentBytes = 24;
constexpr std::size_t ReservedPathBytes = 192;

// Each step's paths are hidden of themselves and shown by an animation from the step's time to
// the end; the picture's own paths, which come last, are hidden by theirs until the end. So the
// finished state, and a viewer that does not animate, show exactly the SVG picture.
void AppendReplayCss(std::string& text, std::int32_t seconds) {
    text += "path{animation:unseen ";
    AppendInteger(text, std::int64_t{seconds} * 1000);
    text +=
        "ms}"
        ".step{animation-name:shown}"
        "@keyframes unseen{from,to{visibility:hidden}}"
        "@keyframes shown{from,to{visibility:visible}}"
        "@media (prefers-reduced-motion:reduce){path{animation:none}}";
}

// The replay order's positions grouped by style, in order within each style: a counting sort.
// Start[s] is where style s begins in Listed.
struct ReplayByStyle {
    std::array<std::int32_t, MaxStyleIndex + 3> Start{};
    std::vector<std::int32_t> Listed;

    explicit ReplayByStyle(std::int32_t styles) {
        for (std::int32_t i = 0; i < ReplayLength; ++i) ++Start[StyleOf(i) + 1];
        for (std::int32_t s = 1; s <= styles + 1; ++s) Start[s] += Start[s - 1];
        std::array<std::int32_t, MaxStyleIndex + 3> next = Start;
        Listed.resize(static_cast<std::size_t>(ReplayLength));
        for (std::int32_t i = 0; i < ReplayLength; ++i) Listed[next[StyleOf(i)]++] = i;
    }

    static std::int32_t StyleOf(std::int32_t listed) {
        return Segments[ReplaySegments[listed]].Style;
    }
};

// The frame, 1 to frames, that brings the replay order's segment at position listed: the first
// whose ⌈frame · L / frames⌉ passes it.
std::int32_t FrameOf(std::int32_t listed, std::int32_t frames) {
    return static_cast<std::int32_t>(std::int64_t{listed} * frames / ReplayLength) + 1;
}

// One step's segments of one style, Listed[from … to − 1], shown from frame's end to the end.
void AppendStep(std::string& text, const ReplayByStyle& sorted, std::int32_t from, std::int32_t to,
                std::int32_t style, std::int32_t frame, std::int32_t seconds, std::int32_t frames) {
    text += "<path class=\"step\" visibility=\"hidden\" d=\"";
    SvgPathData path(text);
    for (std::int32_t i = from; i < to; ++i) path.Add(Segments[ReplaySegments[sorted.Listed[i]]]);
    text += '"';
    AppendStrokeAttributes(text, style);
    const std::int64_t doubled = 2000 * std::int64_t{frame} * seconds;
    const std::int64_t shown = (doubled + frames) / (2 * std::int64_t{frames});  // ms, rounded
    text += " style=\"animation-delay:";
    AppendInteger(text, shown);
    text += "ms;animation-duration:";
    AppendInteger(text, std::int64_t{seconds} * 1000 - shown);
    text += "ms\"/>\n";
}

}  // namespace

void WriteSvgReplayText(std::string& text, std::string_view title, std::int32_t seconds) {
    seconds = std::clamp(seconds, MinReplaySeconds, MaxReplaySeconds);
    const std::int32_t frames = seconds * DefaultReplayRate;
    const std::int32_t styles = MovieStyleCount();
    ListReplaySegments();
    const ReplayByStyle sorted(styles);
    text.clear();
    text.reserve(
        1024 + 2 * ReservedSegmentBytes * std::size_t{static_cast<std::uint32_t>(ReplayLength)} +
        ReservedPathBytes * std::size_t{static_cast<std::uint32_t>(frames)} + title.size() * 3);
    std::string css;
    AppendReplayCss(css, seconds);
    AppendSvgHead(text, title, css);
    // As in the picture, lower styles lie under higher ones; within a style, the order drawn.
    for (std::int32_t style = 1; style <= styles; ++style) {
        std::int32_t from = sorted.Start[style];
        while (from < sorted.Start[style + 1]) {
            const std::int32_t frame = FrameOf(sorted.Listed[from], frames);
            std::int32_t to = from + 1;
            while (to < sorted.Start[style + 1] && FrameOf(sorted.Listed[to], frames) == frame) {
                ++to;
            }
            AppendStep(text, sorted, from, to, style, frame, seconds, frames);
            from = to;
        }
    }
    AppendPicturePaths(text);
    text += "</svg>\n";
}

FileResult WriteSvgReplayFile(const std::filesystem::path& path, std::string_view title,
                              std::int32_t seconds) {
    std::string text;
    WriteSvgReplayText(text, title, seconds);
    return ReplaceFile(path, AsBytes(text), FlushPolicy::ToDisk);
}

}  // namespace nubiro
