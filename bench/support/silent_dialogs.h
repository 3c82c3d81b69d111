// Dialogs for the window benchmarks: messages are dropped, questions are cancelled and file
// and print dialogs are closed without a choice, so nothing waits for a person.
#pragma once

#include "ui/dialogs.h"

namespace nubiro {

class SilentDialogs : public Dialogs {
  public:
    void Message(QWidget*, const QString&, MessageIcon) override {}
    Answer AskYesNoCancel(QWidget*, const QString&) override { return Answer::Cancel; }
    Answer AskWithCaptions(QWidget*, const QString&, const AnswerCaptions&) override {
        return Answer::Cancel;
    }
    std::optional<QString> OpenFileName(QWidget*, const FileDialogSettings&) override { return {}; }
    std::optional<QString> SaveFileName(QWidget*, const FileDialogSettings&) override { return {}; }
    std::optional<PrintLayout> Print(QWidget*, QPrinter&) override { return {}; }
    void OpenLink(const QString&) override {}
};

}  // namespace nubiro
