// Drawing a plan into a picture band by band, the bands shared out among worker threads. Each
// band is drawn whole by one worker, so the picture is the same for any number of workers.
#pragma once

#include <QImage>

#include "render/movie_render_plan.h"
#include "swf/movie_reader.h"

namespace nubiro {

// Rows of the picture drawn together by one worker, a power of two; fixed by the height and
// whether there are fills, so that the picture is the same whatever the number of workers.
int BandRows(int height, bool fills);
int BandCount(int height, int bandRows);

// The background and the plan over the bands of an RGB32 picture of the plan's size that reach
// rows top to bottom, by threads workers (0: one for each processor).
void DrawPlanned(const DrawPlan& plan, MovieColor background, QImage& picture, int threads, int top,
                 int bottom);

}  // namespace nubiro
