// A part of the window by its object name, as the user finds it; a benchmark cannot run without.
#pragma once

#include <QObject>
#include <QString>
#include <cstdlib>

namespace nubiro {

template <typename Part>
Part* PartNamed(const QObject& window, const char* name) {
    Part* part = window.findChild<Part*>(QString::fromLatin1(name));
    if (part == nullptr) std::abort();
    return part;
}

}  // namespace nubiro
