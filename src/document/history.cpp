#include "document/history.h"

#include <algorithm>
#include <utility>

namespace nubiro {

namespace {

constexpr std::int32_t OwnerRows = MaxOwnerCoord + 1;

bool Recording = false;
DocumentStep UnderWay;

// Erased[0] is set by erasing where no segment is, and means nothing.
bool ChangesDocument(const DocumentStep& step) {
    if (step.Drawing) return *step.Drawing != CopyDrawing();
    const bool erased = std::ranges::any_of(step.Erased, [](std::int32_t k) { return k != 0; });
    return erased || !step.Segments.empty() || !step.Styles.empty() || !step.Owners.empty() ||
           step.CanvasWidth != CanvasWidth || step.CanvasHeight != CanvasHeight ||
           step.SegmentCount != SegmentCount || step.StyleTop != StyleTop;
}

void ExchangeOwner(OwnerCell& cell) {
    std::swap(OwnerMap[cell.Cell / OwnerRows][cell.Cell % OwnerRows], cell.Owner);
}

void ExchangeDrawing(DocumentStep& step) {
    DrawingCopy current = CopyDrawing();
    RestoreDrawing(*step.Drawing);
    *step.Drawing = std::move(current);
}

// The parts that undo and redo alike swap with the tables.
void ExchangeTables(DocumentStep& step) {
    std::swap_ranges(step.Segments.begin(), step.Segments.end(),
                     Segments.begin() + step.FirstSegment);
    for (std::size_t i = 0; i < step.Styles.size(); ++i) {
        StyleEntry& entry = step.Styles[i];
        const std::size_t index = static_cast<std::size_t>(step.FirstStyle) + i;
        std::swap(StyleWidth[index], entry.Width);
        std::swap(StyleColor[index], entry.Color);
    }
    std::swap(CanvasWidth, step.CanvasWidth);
    std::swap(CanvasHeight, step.CanvasHeight);
    std::swap(SegmentCount, step.SegmentCount);
    std::swap(StyleTop, step.StyleTop);
    std::swap(CurrentStyle, step.CurrentStyle);
}

}  // namespace

void BeginStep(StepKind kind) {
    if (Recording) return;
    UnderWay = DocumentStep{};
    UnderWay.Kind = kind;
    UnderWay.CanvasWidth = CanvasWidth;
    UnderWay.CanvasHeight = CanvasHeight;
    UnderWay.SegmentCount = SegmentCount;
    UnderWay.StyleTop = StyleTop;
    UnderWay.CurrentStyle = CurrentStyle;
    UnderWay.FirstSegment = SegmentCount;
    UnderWay.FirstStyle = StyleTop + 1;
    if (kind == StepKind::Clear) UnderWay.Drawing = std::make_unique<DrawingCopy>(CopyDrawing());
    Recording = true;
}

bool StepUnderWay() { return Recording; }

const DocumentStep* StepSoFar() { return Recording ? &UnderWay : nullptr; }

std::optional<DocumentStep> EndStep() {
    if (!Recording) return std::nullopt;
    Recording = false;
    DocumentStep step = std::exchange(UnderWay, DocumentStep{});
    if (!ChangesDocument(step)) return std::nullopt;
    // The parts grew by doubling; a kept step holds only what it uses.
    step.Segments.shrink_to_fit();
    step.Styles.shrink_to_fit();
    step.Erased.shrink_to_fit();
    step.Owners.shrink_to_fit();
    return step;
}

void CancelStep() {
    if (!Recording) return;
    Recording = false;
    DocumentStep step = std::exchange(UnderWay, DocumentStep{});
    UndoStep(step);
}

// Owner cells go back in reverse order, so that a cell a step wrote twice ends with the value
// it had before the first write.
void UndoStep(DocumentStep& step) {
    if (step.Drawing) {
        ExchangeDrawing(step);
        return;
    }
    std::for_each(step.Owners.rbegin(), step.Owners.rend(), ExchangeOwner);
    for (const std::int32_t k : step.Erased) Erased[k] = false;
    ExchangeTables(step);
}

void RedoStep(DocumentStep& step) {
    if (step.Drawing) {
        ExchangeDrawing(step);
        return;
    }
    std::for_each(step.Owners.begin(), step.Owners.end(), ExchangeOwner);
    for (const std::int32_t k : step.Erased) Erased[k] = true;
    ExchangeTables(step);
}

std::size_t StepBytes(const DocumentStep& step) {
    return sizeof(step) + step.Segments.capacity() * sizeof(Segment) +
           step.Styles.capacity() * sizeof(StyleEntry) +
           step.Erased.capacity() * sizeof(std::int32_t) +
           step.Owners.capacity() * sizeof(OwnerCell) +
           (step.Drawing ? DrawingCopyBytes(*step.Drawing) : 0);
}

// Each table write of a step lands at the next entry after the step's earlier ones, so the
// values noted line up with Segments[FirstSegment..] and the styles from FirstStyle.
void NoteSegmentWrite(std::int32_t index) {
    if (!Recording) return;
    if (index != UnderWay.FirstSegment + static_cast<std::int32_t>(UnderWay.Segments.size())) {
        return;
    }
    UnderWay.Segments.push_back(Segments[index]);
}

void NoteStyleWrite(std::int32_t index) {
    if (!Recording) return;
    if (index != UnderWay.FirstStyle + static_cast<std::int32_t>(UnderWay.Styles.size())) return;
    UnderWay.Styles.push_back({StyleWidth[index], StyleColor[index]});
}

void NoteOwnerWrite(std::int32_t x, std::int32_t y) {
    if (!Recording) return;
    UnderWay.Owners.push_back({x * OwnerRows + y, OwnerMap[x][y]});
}

void NoteErased(std::int32_t index) {
    if (Recording) UnderWay.Erased.push_back(index);
}

}  // namespace nubiro
