// One placed shape into the drawing plan through a twips-to-pixels transform, as players draw
// it: style group by style group, each group's solid fills and then its lines, both by style
// number.
#pragma once

#include <QTransform>

#include "render/movie_render_plan.h"
#include "swf/movie_reader.h"

namespace nubiro {

// False once the plan has grown past what a drawing may cost. Large groups of lines are planned
// by up to threads threads (0: one for each processor); the plan is the same for any number.
bool PlanShape(DrawPlan& plan, const QTransform& toDevice, const MovieShape& shape,
               int threads = 1);

}  // namespace nubiro
