// The straight-line tool: a rubber band from the press to the pointer, with Shift held at the
// nearest multiple of 45°; the release makes it one segment.
#pragma once

#include "ui/stroke_tool.h"

namespace nubiro {

class StraightTool : public StrokeTool {
  public:
    using StrokeTool::StrokeTool;

    StepKind Kind() const override { return StepKind::Straight; }
    void Begin(const CanvasSample& at, const Pen& pen) override;
    void Move(const CanvasSample& at) override;
    StrokeProblem End(const CanvasSample& at) override;

  private:
    QPointF EndAt(const CanvasSample& at) const;

    Pen pen_;
    QPointF last_;  // where the line's end was last on the canvas
};

}  // namespace nubiro
