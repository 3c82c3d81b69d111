// The freehand tool: the pointer's moves, steadied by the stabiliser and thinned by the
// roughness, become the stroke's points and a line on the overlay; the release adds the last
// piece. A tablet's pressure sets the width of each piece, each width an ordinary style.
#pragma once

#include "ui/string_stabiliser.h"
#include "ui/stroke_tool.h"

namespace nubiro {

class FreehandTool : public StrokeTool {
  public:
    using StrokeTool::StrokeTool;

    StepKind Kind() const override { return StepKind::Freehand; }
    void Begin(const CanvasSample& at, const Pen& pen) override;
    void Move(const CanvasSample& at) override;
    StrokeProblem End(const CanvasSample& at) override;
    void Cancel() override;

  private:
    int WidthAt(const CanvasSample& at) const;
    int RunWidthFor(int width) const;
    bool StyleRun() const;
    void ChangeWidth(int width, QPointF from);
    void ContinueLongStroke();

    Pen pen_;
    QPointF last_;      // the pointer's last position on the canvas
    QPointF lastLine_;  // the line's last point
    int runWidth_ = 1;  // the width of the pieces since the last change of width
    StringStabiliser steady_;
};

}  // namespace nubiro
