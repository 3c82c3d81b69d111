// Whether the window can be shown at all: the toolkit needs an X11 or Wayland display unless told
// to draw elsewhere (QT_QPA_PLATFORM=offscreen, as the tests do).
#pragma once

namespace nubiro {

// True when no display is named for the window system the toolkit would use.
bool GraphicalSessionMissing();

}  // namespace nubiro
