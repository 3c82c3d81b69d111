// The window's type faces. The Japanese faces the window was designed with are asked for first;
// where they are missing, the Japanese faces that Linux has stand in for them.
#pragma once

#include <QFont>

namespace nubiro {

enum class Weight { Regular, Bold };

// The proportional gothic face.
QFont UiFont(int points, Weight weight = Weight::Regular);

// The same face, underlined: the about box's links.
QFont LinkFont(int points);

// The fixed-pitch gothic face.
QFont FixedUiFont(int points);

}  // namespace nubiro
