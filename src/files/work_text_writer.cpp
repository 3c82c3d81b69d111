#include <algorithm>
#include <vector>

#include "files/work_number.h"
#include "files/work_text.h"

namespace nubiro {

namespace {

// The loop bounds, kept within the tables whatever the variables hold.
std::int32_t WrittenSegmentCount(const WorkSource& w) {
    return std::clamp(w.SegmentCount, 1, static_cast<std::int32_t>(w.Segments.size()));
}
std::int32_t WrittenStyleTop(const WorkSource& w) {
    return std::min(w.StyleTop, static_cast<std::int32_t>(w.StyleWidth.size()) - 1);
}

// The number each segment is written under, 0 for one left out; numbers[0] is unused. Every
// segment keeps its number when all are written.
class SegmentNumbers {
  public:
    SegmentNumbers(SavedSegments which, const WorkSource& w) : all_(which == SavedSegments::All) {
        const std::int32_t count = WrittenSegmentCount(w);
        numbers_.assign(static_cast<std::size_t>(count), 0);
        for (std::int32_t k = 1; k < count; ++k) {
            if (all_ || !w.Erased[k]) numbers_[k] = next_++;
        }
    }

    // The SegmentCount line: the next free number.
    std::int32_t Count() const { return next_; }
    bool Written(std::int32_t k) const { return numbers_[k] > 0; }
    // What an owner cell holding owner is written as; 0 leaves the cell out. A cell naming a
    // segment that is not written would make the file unreadable.
    std::int32_t Owner(std::int32_t owner) const {
        if (owner <= 0 || all_) return owner;
        return owner < static_cast<std::int32_t>(numbers_.size()) ? numbers_[owner] : 0;
    }

  private:
    bool all_;
    std::int32_t next_ = 1;
    std::vector<std::int32_t> numbers_;
};

// The lines gathered into pieces, each handed to the sink once the next line might not fit.
class WorkPieces {
  public:
    explicit WorkPieces(const ByteSink& sink) : sink_(sink), buffer_(PieceBytes) {}

    void Put(std::int32_t value) {
        if (buffer_.size() - used_ < MaxWorkLineBytes) Hand();
        char* const start = reinterpret_cast<char*>(buffer_.data());
        used_ = static_cast<std::size_t>(PutWorkNumber(start + used_, value) - start);
    }

    // The last piece; false when the sink refused one.
    bool Finish() {
        Hand();
        return ok_;
    }

  private:
    static constexpr std::size_t PieceBytes = 1 << 17;

    void Hand() {
        if (ok_ && used_ > 0) ok_ = sink_(std::span(buffer_.data(), used_));
        used_ = 0;
    }

    const ByteSink& sink_;
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
    bool ok_ = true;
};

void PutSegments(WorkPieces& out, const SegmentNumbers& numbers, const WorkSource& w) {
    const std::int32_t count = WrittenSegmentCount(w);
    for (std::int32_t i = 1; i < count; ++i) {
        if (!numbers.Written(i)) continue;
        const Segment& segment = w.Segments[i];
        for (const std::int32_t value :
             {segment.X, segment.Y, segment.DX, segment.DY, segment.Style}) {
            out.Put(value);
        }
    }
}

// Cells by ascending x, then ascending y; cells without an owner are left out.
void PutOwnerCells(WorkPieces& out, const SegmentNumbers& numbers, const WorkSource& w) {
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(w.OwnerMap.size()); ++x) {
        const OwnerColumn& column = w.OwnerMap[x];
        for (std::int32_t y = 0; y <= MaxOwnerCoord; ++y) {
            const std::int32_t owner = numbers.Owner(column[y]);
            if (owner <= 0) continue;
            out.Put(x);
            out.Put(y);
            out.Put(owner);
        }
    }
    out.Put(-1);
}

void PutPalette(WorkPieces& out, const WorkSource& w) {
    for (const Rgb& swatch : w.Palette) {
        out.Put(swatch.R);
        out.Put(swatch.G);
        out.Put(swatch.B);
    }
}

void PutStyles(WorkPieces& out, const WorkSource& w) {
    out.Put(w.StyleTop);
    const std::int32_t top = WrittenStyleTop(w);
    for (std::int32_t i = 0; i <= top; ++i) {
        out.Put(w.StyleWidth[i]);
        out.Put(w.StyleColor[i]);
    }
}

}  // namespace

WorkSource TablesWork() {
    return {CanvasWidth,  CanvasHeight,
            SegmentCount, StyleTop,
            Segments,     Erased,
            OwnerMap,     std::span<const Rgb>(Palette.data(), ShownSwatches),
            StyleWidth,   StyleColor};
}

// Only the parts of the tables in use are copied; the owner map whole, as one block.
WorkCopy WorkCopy::OfTables() {
    const WorkSource tables = TablesWork();
    WorkCopy copy;
    copy.CanvasWidth = tables.CanvasWidth;
    copy.CanvasHeight = tables.CanvasHeight;
    copy.SegmentCount = tables.SegmentCount;
    copy.StyleTop = tables.StyleTop;
    const auto segments = static_cast<std::size_t>(WrittenSegmentCount(tables));
    copy.Segments.assign(tables.Segments.begin(), tables.Segments.begin() + segments);
    copy.Erased = std::make_unique<bool[]>(segments);
    std::copy_n(tables.Erased.begin(), segments, copy.Erased.get());
    copy.OwnerMap.assign(tables.OwnerMap.begin(), tables.OwnerMap.end());
    copy.Palette.assign(tables.Palette.begin(), tables.Palette.end());
    const auto styles = static_cast<std::size_t>(std::max(WrittenStyleTop(tables) + 1, 0));
    copy.StyleWidth.assign(tables.StyleWidth.begin(), tables.StyleWidth.begin() + styles);
    copy.StyleColor.assign(tables.StyleColor.begin(), tables.StyleColor.begin() + styles);
    return copy;
}

WorkSource WorkCopy::Source() const {
    return {CanvasWidth, CanvasHeight, SegmentCount,
            StyleTop,    Segments,     std::span<const bool>(Erased.get(), Segments.size()),
            OwnerMap,    Palette,      StyleWidth,
            StyleColor};
}

void WriteWorkText(std::string& text, SavedSegments which) {
    WriteWorkText(text, which, TablesWork());
}

void WriteWorkText(std::string& text, SavedSegments which, const WorkSource& w) {
    text.clear();
    WriteWorkText(AppendingTo(text), which, w);
}

bool WriteWorkText(const ByteSink& sink, SavedSegments which, const WorkSource& w) {
    const SegmentNumbers numbers(which, w);
    WorkPieces out(sink);
    out.Put(w.CanvasWidth);
    out.Put(w.CanvasHeight);
    out.Put(which == SavedSegments::All ? w.SegmentCount : numbers.Count());
    PutSegments(out, numbers, w);
    PutOwnerCells(out, numbers, w);
    PutPalette(out, w);
    PutStyles(out, w);
    return out.Finish();
}

}  // namespace nubiro
