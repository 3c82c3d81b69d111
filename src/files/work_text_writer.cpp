#include <algorithm>
#include <vector>

#include "files/work_number.h"
#include "files/work_text.h"

namespace nubiro {

namespace {

// The loop bounds, kept within the tables whatever the variables hold.
std::int32_t WrittenSegmentCount() { return std::clamp(SegmentCount, 1, MaxSegmentIndex + 1); }
std::int32_t WrittenStyleTop() { return std::min(StyleTop, MaxStyleIndex); }

// The number each segment is written under, 0 for one left out; numbers[0] is unused. Every
// segment keeps its number when all are written.
class SegmentNumbers {
  public:
    explicit SegmentNumbers(SavedSegments which) : all_(which == SavedSegments::All) {
        const std::int32_t count = WrittenSegmentCount();
        numbers_.assign(static_cast<std::size_t>(count), 0);
        for (std::int32_t k = 1; k < count; ++k) {
            if (all_ || !Erased[k]) numbers_[k] = next_++;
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

std::size_t OwnedCellCount(const SegmentNumbers& numbers) {
    std::size_t count = 0;
    for (const OwnerColumn& column : OwnerMap) {
        count += static_cast<std::size_t>(
            std::count_if(column.begin(), column.end(),
                          [&numbers](std::int32_t owner) { return numbers.Owner(owner) > 0; }));
    }
    return count;
}

std::size_t LineCount(const SegmentNumbers& numbers) {
    return 3 + 5 * std::size_t(numbers.Count() - 1) + 3 * OwnedCellCount(numbers) + 1 +
           3 * std::size_t{ShownSwatches} + 1 + 2 * std::size_t(std::max(WrittenStyleTop() + 1, 0));
}

char* PutSegments(char* out, const SegmentNumbers& numbers) {
    const std::int32_t count = WrittenSegmentCount();
    for (std::int32_t i = 1; i < count; ++i) {
        if (!numbers.Written(i)) continue;
        const Segment& segment = Segments[i];
        for (const std::int32_t value :
             {segment.X, segment.Y, segment.DX, segment.DY, segment.Style}) {
            out = PutWorkNumber(out, value);
        }
    }
    return out;
}

// Cells by ascending x, then ascending y; cells without an owner are left out.
char* PutOwnerCells(char* out, const SegmentNumbers& numbers) {
    for (std::int32_t x = 0; x <= MaxOwnerCoord; ++x) {
        const OwnerColumn& column = OwnerMap[x];
        for (std::int32_t y = 0; y <= MaxOwnerCoord; ++y) {
            const std::int32_t owner = numbers.Owner(column[y]);
            if (owner <= 0) continue;
            out = PutWorkNumber(out, x);
            out = PutWorkNumber(out, y);
            out = PutWorkNumber(out, owner);
        }
    }
    return PutWorkNumber(out, -1);
}

char* PutPalette(char* out) {
    for (std::int32_t i = 0; i < ShownSwatches; ++i) {
        out = PutWorkNumber(out, Palette[i].R);
        out = PutWorkNumber(out, Palette[i].G);
        out = PutWorkNumber(out, Palette[i].B);
    }
    return out;
}

char* PutStyles(char* out) {
    out = PutWorkNumber(out, StyleTop);
    const std::int32_t top = WrittenStyleTop();
    for (std::int32_t i = 0; i <= top; ++i) {
        out = PutWorkNumber(out, StyleWidth[i]);
        out = PutWorkNumber(out, StyleColor[i]);
    }
    return out;
}

}  // namespace

void WriteWorkText(std::string& text, SavedSegments which) {
    const SegmentNumbers numbers(which);
    // Room for the longest form of every line, cut to what was written: one pass, no growing.
    text.resize(LineCount(numbers) * MaxWorkLineBytes);
    char* out = text.data();
    out = PutWorkNumber(out, CanvasWidth);
    out = PutWorkNumber(out, CanvasHeight);
    out = PutWorkNumber(out, which == SavedSegments::All ? SegmentCount : numbers.Count());
    out = PutSegments(out, numbers);
    out = PutOwnerCells(out, numbers);
    out = PutPalette(out);
    out = PutStyles(out);
    text.resize(static_cast<std::size_t>(out - text.data()));
}

}  // namespace nubiro
