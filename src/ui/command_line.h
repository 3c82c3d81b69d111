// The program's arguments: none, one edit file to open at start-up, or --version.
#pragma once

#include <QString>
#include <QStringList>

namespace nubiro {

struct CommandLine {
    enum class Action { Run, PrintVersion, ShowUsage };
    Action action = Action::Run;
    QString path;  // the edit file to open, made absolute; empty for none
};

// arguments: those after the program's name.
CommandLine ReadCommandLine(const QStringList& arguments);

// "ヌビロ式フラッシュ 0.1.1"
QString VersionText();

QString UsageText();

}  // namespace nubiro
