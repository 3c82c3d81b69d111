// Which keys belong to a menu: a control with the focus must not take them for itself.
#pragma once

class QKeyEvent;
class QMenuBar;

namespace nubiro {

// True when the key, with its modifiers, is a shortcut of an enabled action anywhere in the
// menus of the bar, submenus included.
bool IsMenuShortcut(const QMenuBar& bar, const QKeyEvent& key);

}  // namespace nubiro
