#include "files/svg_writer.h"

#include <cstdint>

#include "document/document.h"
#include "document/movie_reach.h"
#include "files/atomic_file.h"
#include "files/file_bytes.h"
#include "files/segments_by_style.h"
#include "files/svg_markup.h"

namespace nubiro {

namespace {

// Path bytes reserved per segment: enough for any freehand drawing, so the text grows once.
constexpr std::size_t ReservedSegmentBytes = 24;

void AppendPath(std::string& text, const SegmentsByStyle& sorted, std::int32_t style) {
    text += "<path d=\"";
    SvgPathData path(text);
    for (std::int32_t i = sorted.Start[style]; i < sorted.Start[style + 1]; ++i) {
        path.Add(Segments[sorted.ByStyle[i]]);
    }
    text += '"';
    AppendStrokeAttributes(text, style);
    text += "/>\n";
}

}  // namespace

void AppendPicturePaths(std::string& text) {
    const std::int32_t styles = MovieStyleCount();
    const SegmentsByStyle sorted(styles);
    text.reserve(text.size() + 1024 + 128 * std::size_t{static_cast<std::uint32_t>(styles)} +
                 ReservedSegmentBytes * sorted.ByStyle.size());
    // Lower style numbers lie under higher ones, whatever order the strokes were drawn in.
    for (std::int32_t style = 1; style <= styles; ++style) {
        if (!sorted.Empty(style)) AppendPath(text, sorted, style);
    }
}

void WriteSvgText(std::string& text, std::string_view title) {
    text.clear();
    AppendSvgHead(text, title, {});
    AppendPicturePaths(text);
    text += "</svg>\n";
}

FileResult WriteSvgFile(const std::filesystem::path& path, std::string_view title) {
    std::string text;
    WriteSvgText(text, title);
    return ReplaceFile(path, AsBytes(text), FlushPolicy::ToDisk);
}

}  // namespace nubiro
