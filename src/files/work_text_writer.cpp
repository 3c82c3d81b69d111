#include <algorithm>
#include <string>
#include <vector>

#include "files/file_bytes.h"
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

// The lines written at the end of a text grown as they come or, given a sink, into one piece at a
// time, handed to the sink once the next line might not fit.
class WorkPieces {
  public:
    WorkPieces(std::string& text, const ByteSink* sink) : text_(text), sink_(sink) {
        text_.clear();
        if (sink_ != nullptr) text_.resize(PieceBytes);
        out_ = text_.data();
        end_ = out_ + text_.size();
    }

    void Put(std::int32_t value) {
        if (static_cast<std::size_t>(end_ - out_) < MaxWorkLineBytes) Room();
        out_ = PutWorkNumber(out_, value);
    }

    // The text cut to what was written, or the last piece handed on; false when the sink
    // refused a piece.
    bool Finish() {
        if (sink_ != nullptr) Hand();
        text_.resize(Used());
        return ok_;
    }

  private:
    static constexpr std::size_t PieceBytes = 1 << 17;

    std::size_t Used() const { return static_cast<std::size_t>(out_ - text_.data()); }

    // The piece written so far goes to the sink, and the next is written over it.
    void Hand() {
        if (ok_ && Used() > 0) ok_ = (*sink_)(AsBytes(std::string_view(text_.data(), Used())));
        out_ = text_.data();
    }

    // Room for at least one more line: the piece handed on, or the text made twice as long.
    void Room() {
        if (sink_ != nullptr) {
            Hand();
            return;
        }
        const std::size_t used = Used();
        text_.resize(std::max(2 * text_.size(), PieceBytes));
        out_ = text_.data() + used;
        end_ = text_.data() + text_.size();
    }

    std::string& text_;
    const ByteSink* sink_;
    char* out_ = nullptr;
    char* end_ = nullptr;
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

// The text of the lines put into a WorkPieces; false when its sink refused a piece.
bool PutWorkText(WorkPieces& out, SavedSegments which, const WorkSource& w) {
    const SegmentNumbers numbers(which, w);
    out.Put(w.CanvasWidth);
    out.Put(w.CanvasHeight);
    out.Put(which == SavedSegments::All ? w.SegmentCount : numbers.Count());
    PutSegments(out, numbers, w);
    PutOwnerCells(out, numbers, w);
    PutPalette(out, w);
    PutStyles(out, w);
    return out.Finish();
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
    WorkPieces out(text, nullptr);
    PutWorkText(out, which, w);
}

bool WriteWorkText(const ByteSink& sink, SavedSegments which, const WorkSource& w) {
    std::string piece;
    WorkPieces out(piece, &sink);
    return PutWorkText(out, which, w);
}

}  // namespace nubiro
