// One placed shape into the drawing plan through a twips-to-pixels transform, as players draw
// it: style group by style group, each group's solid fills and then its lines, both by style
// number.
#pragma once

#include <QTransform>

#include "render/movie_render_plan.h"
#include "swf/movie_reader.h"

namespace nubiro {

// False once the plan has grown past what a drawing may cost.
bool PlanShape(DrawPlan& plan, const QTransform& toDevice, const MovieShape& shape);

}  // namespace nubiro
