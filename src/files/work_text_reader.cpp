/*
 * Checks a work text line by line into one static scratch copy and changes the document's tables
 * once the whole text has passed. ReadWorkText runs the section readers in the order of the lines,
 * and they draw their numbers from one WorkParser, which keeps the failure that stopped the
 * reading. The order is fixed: the segment count bounds the segments and owners read after it, and
 * the highest style index bounds the style table and the segments' style numbers. Readings share
 * the scratch copy, so two must not run at the same time.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "files/released_memory.h"
#include "files/work_number.h"
#include "files/work_text.h"

namespace nubiro {

namespace {

// The limits are 64-bit like the parsed numbers, so that 2147483648 is refused before it is
// narrowed to 32 bits.
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t ByteMax = 255;
constexpr std::int64_t ColourMax = 16'777'215;
constexpr std::size_t QuotedLength = 24;

// Everything a work text sets, read here first so that the document changes only when the
// whole text is good.
struct ScratchDocument {
    std::int32_t CanvasWidth = 0;
    std::int32_t CanvasHeight = 0;
    // One more than the highest segment number, since entry 0 is unused: 1 means a drawing without
    // segments.
    std::int32_t SegmentCount = 0;
    std::array<Segment, MaxSegmentIndex + 1> Segments{};
    std::array<OwnerColumn, MaxOwnerCoord + 1> OwnerMap{};
    std::array<bool, MaxOwnerCoord + 1> ColumnListed{};  // OwnerMap columns with a listed cell
    std::array<Rgb, ShownSwatches> Palette{};
    std::int32_t StyleTop = 0;
    std::array<std::uint8_t, MaxStyleIndex + 1> StyleWidth{};
    std::array<std::int32_t, MaxStyleIndex + 1> StyleColor{};
};

// Static: the owner map alone is 4 MB, too much for the stack. All zero between readings, its
// pages handed back, so that a drawing once read does not keep a second copy resident.
ScratchDocument Scratch;

// Clears the scratch copy however a reading ends.
struct ScratchCleared {
    // Zeroing matters for more than memory: the owner reader writes listed cells only, so a cell
    // left from an earlier reading would be committed along with its column.
    ~ScratchCleared() { ZeroAndRelease(&Scratch, sizeof Scratch); }
};

// The line's text for a message: printable ASCII only, cut short.
std::string Quote(std::string_view line) {
    // Trimmed first, so that leading blanks don't use up the quoted length. A line of 30 digits
    // gives its first 24 and "...", and a tab between two digits shows as "?".
    line = TrimBlanks(line);
    std::string quoted;
    for (const char c : line.substr(0, QuotedLength)) quoted += (c >= ' ' && c <= '~') ? c : '?';
    if (line.size() > QuotedLength) quoted += "...";
    return quoted;
}

std::string Range(std::int64_t min, std::int64_t max) {
    return std::to_string(min) + ".." + std::to_string(max);
}

// Indexed("segment", 12, "dx") gives "segment 12 dx".
std::string Indexed(const char* what, std::int32_t index, const char* field) {
    return std::string(what) + " " + std::to_string(index) + " " + field;
}

// The value's name in the English reasons.
std::string EnglishName(const WorkPlace& place) {
    switch (place.field) {
        case WorkField::CanvasWidth:
            return "canvas width";
        case WorkField::CanvasHeight:
            return "canvas height";
        case WorkField::SegmentCount:
            return "segment count";
        case WorkField::SegmentX:
            return Indexed("segment", place.index, "x");
        case WorkField::SegmentY:
            return Indexed("segment", place.index, "y");
        case WorkField::SegmentDX:
            return Indexed("segment", place.index, "dx");
        case WorkField::SegmentDY:
            return Indexed("segment", place.index, "dy");
        case WorkField::SegmentStyle:
            return Indexed("segment", place.index, "style");
        case WorkField::OwnerXOrEndMark:
            return "owner x or the end mark -1";
        case WorkField::OwnerX:
            return "owner x";
        case WorkField::OwnerY:
            return "owner y";
        case WorkField::PixelOwner:
            return "segment owning pixel (" + std::to_string(place.x) + ", " +
                   std::to_string(place.y) + ")";
        case WorkField::SwatchRed:
            return Indexed("swatch", place.index, "red");
        case WorkField::SwatchGreen:
            return Indexed("swatch", place.index, "green");
        case WorkField::SwatchBlue:
            return Indexed("swatch", place.index, "blue");
        case WorkField::StyleTop:
            return "highest style index";
        case WorkField::StyleWidth:
            return Indexed("style", place.index, "width");
        case WorkField::StyleColour:
            return Indexed("style", place.index, "colour");
        case WorkField::None:
            break;
    }
    return "value";
}

// Reads the lines one value at a time and keeps the first problem found.
class WorkParser {
  public:
    explicit WorkParser(WorkLines lines) : lines_(std::move(lines)) {}

    // The next line's number, whatever its size, for the value at place.
    bool ReadNumber(std::int64_t& value, const WorkPlace& place) {
        switch (lines_.NextNumber(line_, value)) {
            case WorkLines::Number::Read:
                return true;
            case WorkLines::Number::NoLine:
                return Refuse(WorkProblem::EndsEarly, lines_.Count() + 1, place,
                              "the text ends before the " + EnglishName(place));
            case WorkLines::Number::NotANumber:
                break;
        }
        // Empty for a line of blanks, which gets its own wording. "1.5" on the first line gives:
        // canvas width: "1.5" is not a whole number.
        const std::string quoted = Quote(line_);
        Refuse(
            WorkProblem::NotANumber, lines_.Count(), place,
            EnglishName(place) + (quoted.empty() ? ": the line holds no number"
                                                 : ": \"" + quoted + "\" is not a whole number"));
        // Set after Refuse, which starts the failure afresh and would wipe it.
        failure_.text = quoted;
        return false;
    }

    // A value just read by ReadNumber must lie in min..max.
    bool CheckRange(std::int64_t value, std::int64_t min, std::int64_t max,
                    const WorkPlace& place) {
        if (value >= min && value <= max) [[likely]]
            return true;
        return RefuseRange(place, min, max);
    }

    // Out of line, so that the checks of every line stay small enough to inline.
    [[gnu::noinline]] bool RefuseRange(const WorkPlace& place, std::int64_t min, std::int64_t max) {
        return RefuseValue(place, min, max, "outside " + Range(min, max));
    }

    // Refuses the line just read: "<name> is <its text>, <why>"; min..max is what was allowed.
    bool RefuseValue(const WorkPlace& place, std::int64_t min, std::int64_t max,
                     const std::string& why) {
        // Quotes the line rather than the parsed value, so a number too long for 64 bits appears
        // as it was typed and not as the ceiling it was read as. Call it before the next read,
        // which replaces line_.
        return RefuseNumber(lines_.Count(), place, Quote(line_), min, max, why);
    }

    // For a value whose line may be long past: the caller gives the line number and the text
    // itself.
    bool RefuseNumber(std::int64_t line, const WorkPlace& place, const std::string& text,
                      std::int64_t min, std::int64_t max, const std::string& why) {
        Refuse(WorkProblem::OutOfRange, line, place,
               EnglishName(place) + " is " + text + ", " + why);
        failure_.text = text;
        failure_.min = min;
        failure_.max = max;
        return false;
    }

    template <typename Value>
    bool Read(std::int64_t min, std::int64_t max, Value& value, const WorkPlace& place) {
        // value is written after both checks, so a refused line leaves it alone. The cast loses
        // nothing as long as the caller's min..max fits in Value.
        std::int64_t number = 0;
        if (!ReadNumber(number, place) || !CheckRange(number, min, max, place)) return false;
        value = static_cast<Value>(number);
        return true;
    }

    const WorkReadResult& Failure() const { return failure_; }
    bool ReadToEnd() { return lines_.ReadToEnd(); }

  private:
    bool Refuse(WorkProblem problem, std::int64_t line, const WorkPlace& place,
                std::string reason) {
        // Resets text, min and max too, so callers that need them fill them in afterwards; ok
        // stays false.
        failure_ = {};
        failure_.problem = problem;
        failure_.line = line;
        failure_.reason = std::move(reason);
        failure_.place = place;
        return false;
    }

    WorkLines lines_;
    // A view that lasts until the next line is read.
    std::string_view line_;
    WorkReadResult failure_;
};

WorkPlace At(WorkField field, std::int32_t index = 0) { return {field, index, 0, 0}; }

// The line that holds segment i's style: three header lines, then five lines a segment.
std::int64_t SegmentStyleLine(std::int32_t i) { return 3 + 5 * std::int64_t{i}; }

bool ReadHeader(WorkParser& parser) {
    return parser.Read(1, MaxCanvasSize, Scratch.CanvasWidth, At(WorkField::CanvasWidth)) &&
           parser.Read(1, MaxCanvasSize, Scratch.CanvasHeight, At(WorkField::CanvasHeight)) &&
           parser.Read(1, MaxSegmentIndex + 1, Scratch.SegmentCount, At(WorkField::SegmentCount));
}

bool ReadSegments(WorkParser& parser) {
    static constexpr std::array<WorkField, 5> Fields{WorkField::SegmentX, WorkField::SegmentY,
                                                     WorkField::SegmentDX, WorkField::SegmentDY,
                                                     WorkField::SegmentStyle};
    // A count of 3 reads segments 1 and 2, ten lines; a count of 1 reads none. Fields and values
    // run in step, so their orders must match.
    for (std::int32_t i = 1; i < Scratch.SegmentCount; ++i) {
        Segment& segment = Scratch.Segments[i];
        std::array<std::int32_t*, 5> values{&segment.X, &segment.Y, &segment.DX, &segment.DY,
                                            &segment.Style};
        for (std::size_t f = 0; f < values.size(); ++f) {
            // Styles are checked once the style table is known, at the end.
            if (!parser.Read(Int32Min, Int32Max, *values[f], At(Fields[f], i))) return false;
        }
    }
    return true;
}

bool ReadOwnerCells(WorkParser& parser) {
    for (;;) {
        std::int64_t x = 0;
        // Read without a range, because -1 is valid here as the end mark. Any other value is then
        // checked as an x before it serves as an index.
        if (!parser.ReadNumber(x, At(WorkField::OwnerXOrEndMark))) return false;
        if (x == -1) return true;
        std::int32_t y = 0;
        if (!parser.CheckRange(x, 0, MaxOwnerCoord, At(WorkField::OwnerX)) ||
            !parser.Read(0, MaxOwnerCoord, y, At(WorkField::OwnerY))) {
            return false;
        }
        const WorkPlace ownerPlace = {WorkField::PixelOwner, 0, static_cast<std::int32_t>(x), y};
        std::int64_t owner = 0;
        if (!parser.ReadNumber(owner, ownerPlace)) return false;
        // Without segments the allowed range is the empty 1..0, which would make a senseless
        // message, so this case has its own words. The owner's line is read first, so a missing or
        // malformed one is reported as such.
        if (Scratch.SegmentCount == 1) {
            return parser.RefuseValue(ownerPlace, 1, 0, "but the document has no segments");
        }
        if (!parser.CheckRange(owner, 1, Scratch.SegmentCount - 1, ownerPlace)) return false;
        // Cells may come in any order; a pixel listed twice keeps the last owner.
        Scratch.OwnerMap[x][y] = static_cast<std::int32_t>(owner);
        Scratch.ColumnListed[x] = true;
    }
}

bool ReadPalette(WorkParser& parser) {
    for (std::int32_t i = 0; i < ShownSwatches; ++i) {
        Rgb& swatch = Scratch.Palette[i];
        if (!parser.Read(0, ByteMax, swatch.R, At(WorkField::SwatchRed, i)) ||
            !parser.Read(0, ByteMax, swatch.G, At(WorkField::SwatchGreen, i)) ||
            !parser.Read(0, ByteMax, swatch.B, At(WorkField::SwatchBlue, i))) {
            return false;
        }
    }
    return true;
}

bool ReadStyles(WorkParser& parser) {
    if (!parser.Read(0, MaxStyleIndex, Scratch.StyleTop, At(WorkField::StyleTop))) {
        return false;
    }
    // The bound is an index, not a count: 0 still reads one style, and 2 reads three styles from
    // six lines.
    for (std::int32_t i = 0; i <= Scratch.StyleTop; ++i) {
        if (!parser.Read(0, ByteMax, Scratch.StyleWidth[i], At(WorkField::StyleWidth, i)) ||
            !parser.Read(0, ColourMax, Scratch.StyleColor[i], At(WorkField::StyleColour, i))) {
            return false;
        }
    }
    return true;
}

// Every segment must name a style of the table read.
bool CheckSegmentStyles(WorkParser& parser) {
    // With a highest index of 2, segments may hold styles 1 to 3; 0 is refused.
    const std::int32_t styles = Scratch.StyleTop + 1;
    for (std::int32_t i = 1; i < Scratch.SegmentCount; ++i) {
        const std::int32_t style = Scratch.Segments[i].Style;
        if (style < 1 || style > styles) {
            return parser.RefuseNumber(SegmentStyleLine(i), At(WorkField::SegmentStyle, i),
                                       std::to_string(style), 1, styles,
                                       "outside the styles " + Range(1, styles));
        }
    }
    return true;
}

void CommitOwnerCells() {
    // Columns without a listed cell are zeroed directly, without reading their part of the scratch
    // copy.
    for (std::size_t x = 0; x < OwnerMap.size(); ++x) {
        if (Scratch.ColumnListed[x]) {
            OwnerMap[x] = Scratch.OwnerMap[x];
        } else {
            OwnerMap[x].fill(0);
        }
    }
}

void Commit() {
    CanvasWidth = Scratch.CanvasWidth;
    CanvasHeight = Scratch.CanvasHeight;
    SegmentCount = Scratch.SegmentCount;
    // The count was set just above and bounds this copy; with a count of 1 nothing is copied.
    // Entries past the count keep their old contents, as do styles above StyleTop below.
    std::copy_n(Scratch.Segments.begin() + 1, SegmentCount - 1, Segments.begin() + 1);
    CommitOwnerCells();
    Erased.fill(false);
    std::copy(Scratch.Palette.begin(), Scratch.Palette.end(), Palette.begin());
    StyleTop = Scratch.StyleTop;
    std::copy_n(Scratch.StyleWidth.begin(), StyleTop + 1, StyleWidth.begin());
    std::copy_n(Scratch.StyleColor.begin(), StyleTop + 1, StyleColor.begin());
}

}  // namespace

std::string DescribeProblem(const WorkReadResult& result) {
    if (result.line <= 0) return result.reason;
    return "line " + std::to_string(result.line) + ": " + result.reason;
}

// The text is viewed, not copied, and must outlive the call.
WorkReadResult ReadWorkText(std::string_view text) { return ReadWorkText(WorkLines(text)); }

WorkReadResult ReadWorkText(WorkLines lines) {
    // Declared before any reading, so that its destructor clears the scratch copy on every return,
    // after Commit has copied from it.
    const ScratchCleared cleared;
    WorkParser parser(std::move(lines));
    // The first reader to fail stops the chain, so later ones never work with a count or style
    // index that was refused.
    if (!ReadHeader(parser) || !ReadSegments(parser) || !ReadOwnerCells(parser) ||
        !ReadPalette(parser) || !ReadStyles(parser) || !CheckSegmentStyles(parser)) {
        return parser.Failure();
    }
    // Has to precede Commit, which overwrites the tables with no way back.
    if (!parser.ReadToEnd()) {
        return {false, WorkProblem::Unreadable, 0, "the text fails after its end"};
    }
    Commit();
    WorkReadResult read;
    read.ok = true;
    return read;
}

}  // namespace nubiro
