// The program's arguments: none, one edit file to open at start-up, --version or --help. They
// are read before the window system is needed, so that the options work without a display.
#pragma once

#include <QString>
#include <QStringList>

namespace nubiro {

struct CommandLine {
    enum class Action { Run, PrintVersion, PrintHelp, ShowUsage };
    Action action = Action::Run;
    QString path;     // the edit file to open, made absolute; empty for none
    QString problem;  // for ShowUsage: what is wrong with the arguments
};

// arguments: those after the program's name. "--" ends the options: what follows is a file.
CommandLine ReadCommandLine(const QStringList& arguments);

// The program's name in the language of the texts installed, and its version:
// "ヌビロ式フラッシュ 0.1.1", "Nubiro Flash 0.1.1".
QString VersionText();

QString UsageText();

}  // namespace nubiro
