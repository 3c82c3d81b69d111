// The dialogs as the desktop shows them: Qt's message boxes, file dialogs and print dialog, and
// the desktop's handler for links.
#pragma once

#include "ui/dialogs.h"

namespace nubiro {

class QtDialogs : public Dialogs {
  public:
    void Message(QWidget* owner, const QString& text, MessageIcon icon) override;
    Answer AskYesNoCancel(QWidget* owner, const QString& text) override;
    Answer AskWithCaptions(QWidget* owner, const QString& text,
                           const AnswerCaptions& captions) override;
    std::optional<QString> OpenFileName(QWidget* owner,
                                        const FileDialogSettings& settings) override;
    std::optional<QString> SaveFileName(QWidget* owner,
                                        const FileDialogSettings& settings) override;
    std::optional<PrintLayout> Print(QWidget* owner, QPrinter& printer) override;
    void OpenLink(const QString& address) override;
};

}  // namespace nubiro
