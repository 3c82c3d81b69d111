// Undo and redo of the document. While a step runs (a stroke, Clear, a size change) the table
// writes of the stroke functions note the values they replace; the finished step then holds
// exactly what it changed, and taking it back or doing it again exchanges those values with the
// tables. The window keeps the list of steps; nothing here knows about it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "document/document.h"
#include "document/drawing_copy.h"

namespace nubiro {

enum class StepKind { Freehand, Straight, Eraser, Clear, Size };

struct StyleEntry {
    std::uint8_t Width = 0;
    std::int32_t Color = 0;
};

// What one step changed. Every value part holds the other side of the step: the state before
// it while it is done, the state after it while it is undone.
struct DocumentStep {
    StepKind Kind = StepKind::Freehand;
    std::int32_t CanvasWidth = 0;
    std::int32_t CanvasHeight = 0;
    std::int32_t SegmentCount = 0;
    std::int32_t StyleTop = 0;
    std::int32_t CurrentStyle = 0;
    std::int32_t FirstSegment = 0;  // Segments[FirstSegment..] are the step's segments
    std::vector<Segment> Segments;
    std::int32_t FirstStyle = 0;  // style entries FirstStyle.. are the ones it added
    std::vector<StyleEntry> Styles;
    std::vector<std::int32_t> Erased;      // the erased flags it set
    std::vector<OwnerCell> Owners;         // owner-map writes in the order they happened
    std::unique_ptr<DrawingCopy> Drawing;  // Clear: the whole drawing
};

// Starts noting changes; Clear copies the whole drawing here. A step already under way goes on.
void BeginStep(StepKind kind);
bool StepUnderWay();
// What the step under way changed so far; none when no step is under way.
const DocumentStep* StepSoFar();
// Stops noting. Nothing when the step changed nothing that is drawn or saved.
std::optional<DocumentStep> EndStep();
// Stops noting and puts back what the step under way changed so far.
void CancelStep();

void UndoStep(DocumentStep& step);
void RedoStep(DocumentStep& step);

// Memory the step holds, its own record included.
std::size_t StepBytes(const DocumentStep& step);

// Called by the stroke functions just before they write a table entry.
void NoteSegmentWrite(std::int32_t index);
void NoteStyleWrite(std::int32_t index);
void NoteOwnerWrite(std::int32_t x, std::int32_t y);
void NoteErased(std::int32_t index);

}  // namespace nubiro
