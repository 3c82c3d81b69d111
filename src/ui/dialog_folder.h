// The folder the file dialogs start in, so that drawings land where users look for them and
// not in the program's data folder.
#pragma once

#include <QString>
#include <string>

namespace nubiro {

// The folder of the current file; else the folder last chosen in a file dialog, also in an
// earlier run; else the user's pictures folder; else the home folder. Only folders that exist
// are offered.
QString DialogStartFolder(const std::string& currentFile);

// Keeps the folder of a file chosen in a dialog for the next dialog and the next run.
void RememberDialogFolder(const QString& chosenFile);

}  // namespace nubiro
