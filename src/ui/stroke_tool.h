// A drawing tool takes one stroke at a time: begin at the press, a move for each pointer move,
// end at the release, or cancel. Each tool keeps its own stroke's state and changes the document
// only through the core's stroke operations; what it shows meanwhile goes through StrokeFeedback.
#pragma once

#include <QPointF>
#include <cstdint>

#include "document/history.h"
#include "ui/canvas_sample.h"

namespace nubiro {

// The pen as the settings hold it when a stroke begins.
struct Pen {
    int Width = 1;
    std::int32_t Color = 0;
    int Roughness = 0;      // −1 for a typed-over list: every move is recorded
    int Steadiness = 0;     // the stabiliser's level, 0 for none
    bool Pressure = false;  // a tablet's pressure sets the freehand line's width
};

// What a finished stroke could not put into the document.
enum class StrokeProblem { None, StylesFull, SegmentsFull };

// What the tools show on the canvas while a stroke is drawn; points in canvas pixels.
class StrokeFeedback {
  public:
    // A freehand line: a dot at its first point, then a piece to each point after.
    virtual void StartLine(QPointF at, int width, std::int32_t colour) = 0;
    virtual void ExtendLine(QPointF to) = 0;
    // The line under way is taken off.
    virtual void DropLine() = 0;
    // The straight tool's rubber band from its first end; it hides when the stroke ends.
    virtual void ShowBand(QPointF from, int width, std::int32_t colour) = 0;
    virtual void MoveBandEnd(QPointF to) = 0;
    // A finished straight line, shown until the display holds it.
    virtual void KeepLine(QPointF from, QPointF to, int width, std::int32_t colour) = 0;

  protected:
    ~StrokeFeedback() = default;
};

class StrokeTool {
  public:
    explicit StrokeTool(StrokeFeedback& feedback) : feedback_(feedback) {}
    virtual ~StrokeTool() = default;
    StrokeTool(const StrokeTool&) = delete;
    StrokeTool& operator=(const StrokeTool&) = delete;

    virtual StepKind Kind() const = 0;
    virtual void Begin(const CanvasSample& at, const Pen& pen) = 0;
    // Moves left of or above the canvas are passed over: the document holds no such points.
    virtual void Move(const CanvasSample& at) = 0;
    // The stroke into the document; a release left of or above the canvas ends it at its last
    // point on the canvas.
    virtual StrokeProblem End(const CanvasSample& at) = 0;
    // What the stroke showed is taken off; the tables are put back by the caller's step.
    virtual void Cancel() {}

  protected:
    StrokeFeedback& Feedback() const { return feedback_; }

  private:
    StrokeFeedback& feedback_;
};

}  // namespace nubiro
