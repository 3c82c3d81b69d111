// What the program remembers between runs, in ~/.config/nubiro-flash/nubiro-flash.conf.
#pragma once

#include <QSettings>

namespace nubiro {

inline QSettings ProgramSettings() {
    return QSettings(QStringLiteral("nubiro-flash"), QStringLiteral("nubiro-flash"));
}

}  // namespace nubiro
