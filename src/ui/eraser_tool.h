// The eraser: every move marks erased the lines its square meets; the display drops them once
// it shows the drawing again. Nothing is drawn meanwhile. The stabiliser steadies its path as it
// does a freehand line's.
#pragma once

#include "ui/string_stabiliser.h"
#include "ui/stroke_tool.h"

namespace nubiro {

class EraserTool : public StrokeTool {
  public:
    using StrokeTool::StrokeTool;

    StepKind Kind() const override { return StepKind::Eraser; }
    void Begin(const CanvasSample& at, const Pen& pen) override;
    void Move(const CanvasSample& at) override;
    // The pen's style joins the table, as at the end of any stroke.
    StrokeProblem End(const CanvasSample& at) override;

  private:
    Pen pen_;
    StringStabiliser steady_;
};

}  // namespace nubiro
