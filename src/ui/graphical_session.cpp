#include "ui/graphical_session.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace nubiro {

bool GraphicalSessionMissing() {
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // The toolkit's own choice (no platform named) is X11, or Wayland in a Wayland session; a
    // list such as "wayland;xcb" is tried in turn.
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) return !x11 && !wayland;
    for (const QByteArray& platform : platforms.split(';')) {
        if (platform.startsWith("xcb")) {
            if (x11) return false;
        } else if (platform.startsWith("wayland")) {
            if (wayland) return false;
        } else {
            return false;  // offscreen, vnc, a framebuffer: no display needed
        }
    }
    return true;
}

}  // namespace nubiro
