/*
 * Turns a key press into a key sequence and searches the menu bar's actions for it, depth first,
 * stopping at the first match.
 */
#include "ui/menu_shortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace nubiro {

namespace {

bool HasShortcut(const QList<QAction*>& actions, const QKeySequence& key) {
    for (const QAction* action : actions) {
        // Skipping a disabled action skips its whole submenu too, so enabled entries beneath it do
        // not count.
        if (!action->isEnabled()) continue;
        if (action->shortcuts().contains(key)) return true;
        if (action->menu() != nullptr && HasShortcut(action->menu()->actions(), key)) return true;
    }
    return false;
}

}  // namespace

bool IsMenuShortcut(const QMenuBar& bar, const QKeyEvent& key) {
    // The keypad's keys are the same shortcuts as the main block's.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const QKeySequence pressed(QKeyCombination(modifiers, static_cast<Qt::Key>(key.key())));
    return HasShortcut(bar.actions(), pressed);
}

}  // namespace nubiro
