// The document as text, the "work text": one integer per line in a fixed order, holding the
// canvas size, the segments, every owner-map cell that names one of them, the 21 shown swatches
// and the whole line-style table. The erased flags are not part of it: a saved drawing holds its
// live segments only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "files/byte_sink.h"
#include "files/work_number.h"

namespace nubiro {

// The most lines a document of the tables' capacities gives.
constexpr std::size_t MaxWorkLines = 3 + 5 * std::size_t{MaxSegmentIndex} +
                                     3 * std::size_t{MaxOwnerCoord + 1} * (MaxOwnerCoord + 1) + 1 +
                                     3 * std::size_t{ShownSwatches} + 1 +
                                     2 * std::size_t{MaxStyleIndex + 1};

// What is ever accepted as a work text: twice the most the writer can produce, which leaves room
// for hand-edited files with wider blanks and still stops a decompression bomb.
constexpr std::size_t MaxWorkTextBytes = 2 * MaxWorkLines * MaxWorkLineBytes;

enum class WorkProblem {
    None,
    Unreadable,  // the file could not be read at all, or failed after the text's end
    EndsEarly,   // the text ends before its last style line
    NotANumber,  // a line holds something other than one whole number
    OutOfRange,  // a number lies outside what its place allows
};

// Which value of the text a problem is about.
enum class WorkField {
    None,
    CanvasWidth,
    CanvasHeight,
    SegmentCount,
    SegmentX,
    SegmentY,
    SegmentDX,
    SegmentDY,
    SegmentStyle,
    OwnerXOrEndMark,  // an owner cell's x, or -1 after the last cell
    OwnerX,
    OwnerY,
    PixelOwner,  // the segment owning pixel (x, y)
    SwatchRed,
    SwatchGreen,
    SwatchBlue,
    StyleTop,  // the highest style index
    StyleWidth,
    StyleColour,
};

struct WorkPlace {
    WorkField field = WorkField::None;
    std::int32_t index = 0;  // the segment, swatch or style number
    std::int32_t x = 0;      // the pixel, for PixelOwner
    std::int32_t y = 0;
};

struct WorkReadResult {
    bool ok = false;
    WorkProblem problem = WorkProblem::None;
    std::int64_t line = 0;  // 1-based line the problem is on; 0 when no one line is to blame
    std::string reason;     // what is wrong there, in English, without the line number
    // The parts of the reason, for messages in other words: the value the line should hold, the
    // line's text as quoted in the reason (empty for a line without text), and for OutOfRange the
    // range allowed, empty (min > max) when no value is.
    WorkPlace place = {};
    std::string text = {};
    std::int64_t min = 0;
    std::int64_t max = 0;
};

// "line 12: reason", or the reason alone when no line is to blame.
std::string DescribeProblem(const WorkReadResult& result);

// Which segments a work text holds.
enum class SavedSegments {
    // The drawing as it is shown: the live segments in their order, numbered 1..L, and the owner
    // cells naming them; cells naming an erased segment are left out. A drawing without erased
    // segments gives the same text as All.
    Live,
    // Every segment, erased or not, under its own number, with every owner cell: for a copy that
    // notes the erased flags beside the text (the recovery copy).
    All,
};

// What a work text is written from: the document's tables, or a copy of them that another thread
// writes the text from.
struct WorkSource {
    std::int32_t CanvasWidth = 0;
    std::int32_t CanvasHeight = 0;
    std::int32_t SegmentCount = 1;
    std::int32_t StyleTop = 0;
    std::span<const Segment> Segments;  // entries 0..SegmentCount − 1, 0 unused
    std::span<const bool> Erased;       // alike
    std::span<const OwnerColumn> OwnerMap;
    std::span<const Rgb> Palette;  // the shown swatches
    std::span<const std::uint8_t> StyleWidth;
    std::span<const std::int32_t> StyleColor;
};

WorkSource TablesWork();

// A copy of what the work text is written from, taken from the tables.
struct WorkCopy {
    std::int32_t CanvasWidth = 0;
    std::int32_t CanvasHeight = 0;
    std::int32_t SegmentCount = 1;
    std::int32_t StyleTop = 0;
    std::vector<Segment> Segments;
    std::unique_ptr<bool[]> Erased;
    std::vector<OwnerColumn> OwnerMap;
    std::vector<Rgb> Palette;
    std::vector<std::uint8_t> StyleWidth;
    std::vector<std::int32_t> StyleColor;

    static WorkCopy OfTables();
    WorkSource Source() const;
};

// Replaces text by the work text of the current document, or of source. The document itself is
// unchanged.
void WriteWorkText(std::string& text, SavedSegments which = SavedSegments::Live);
void WriteWorkText(std::string& text, SavedSegments which, const WorkSource& source);

// The same text handed to sink in pieces as it is written, so that it is never held whole. False
// when the sink refused a piece; it is handed nothing more then.
bool WriteWorkText(const ByteSink& sink, SavedSegments which, const WorkSource& source);

// Sets the document from a work text. The whole text is checked first; when any line is wrong
// the document is left exactly as it was and the result says which line and why. Lines after
// the last style line are not read.
//
// The owner map afterwards holds exactly the cells the text lists, and no segment is erased:
// marks left from the document open before would name segments of the wrong drawing, and an
// owner cell naming a segment the text lacks would be saved into a file this reader refuses.
WorkReadResult ReadWorkText(std::string_view text);

// The same for a text read a piece at a time as its lines are wanted. A text that fails on the
// way is refused as one that ends there; one whose pieces fail after its last style line, as
// Unreadable, for what follows is read to its end before the document changes.
WorkReadResult ReadWorkText(WorkLines lines);

}  // namespace nubiro
