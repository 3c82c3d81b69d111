// A fill's outline planned as straight edges in device pixels, cut to the rows drawn and to the
// picture's columns, with the work drawing it costs: each row an edge crosses and each column it
// moves across, so that a fill costs what its edges cost however they cross one another.
#pragma once

#include <QPointF>
#include <cstdint>

#include "render/movie_render_plan.h"

namespace nubiro {

class FillAreaBuilder {
  public:
    FillAreaBuilder(const DrawPlan& plan, FillArea& area);

    // A straight piece of the outline as it runs.
    void Add(QPointF from, QPointF to);
    void AddCurve(QPointF from, QPointF control, QPointF to);
    // Puts the edges in order of their bands; the area's box and work are then complete.
    void Finish();

    std::uint64_t work = 0;

  private:
    // The edge from a down to b, within the rows drawn, cut where it crosses the picture's sides.
    void KeepCut(QPointF a, QPointF b, double slope, std::int32_t winding);
    void Keep(double topX, double topY, double bottomX, double bottomY, std::int32_t winding);

    FillArea& area_;
    double width_;
    double top_, end_;  // the rows drawn, as pixel edges
    int bandShift_;
    std::uint64_t bandWork_;
};

}  // namespace nubiro
