/*
 * Shows message boxes and file dialogs that block in exec() until the user answers, then turns the
 * outcome into the program's own types. The questions all go through AskWithCaptions, and both
 * file dialogs set their modes and leave the rest to RunFileDialog. Each dialog lives on the stack
 * and is gone when its method returns.
 */
#include "ui/qt_dialogs.h"
#include "ui/app_settings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "document/document.h"

namespace nubiro {

namespace {

QString Title() { return AppTitleText(); }

// The program's texts break lines with CR LF; a message box wants LF alone.
QString Shown(const QString& text) {
    // replace works in place, so it needs a copy of the constant text.
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The caller sets the accept mode and file mode beforehand. Cancelling gives an empty optional,
// and an empty folder or file name leaves the dialog's own default.
std::optional<QString> RunFileDialog(QFileDialog& dialog, const FileDialogSettings& settings) {
    dialog.setNameFilter(settings.filter);
    dialog.setDefaultSuffix(settings.defaultSuffix);
    // The folder is set before the name, so that the name is selected within it.
    if (!settings.folder.isEmpty()) dialog.setDirectory(settings.folder);
    if (!settings.fileName.isEmpty()) dialog.selectFile(settings.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

void QtDialogs::Message(QWidget* owner, const QString& text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    Title(), Shown(text), QMessageBox::Ok, owner);
    // Set outright, so the caption does not vary with Qt's translations.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

Answer QtDialogs::AskYesNoCancel(QWidget* owner, const QString& text) {
    // The letter after & is the button's keyboard shortcut.
    return AskWithCaptions(owner, text,
                           {QCoreApplication::translate("QtDialogs", "はい(&Y)"),
                            QCoreApplication::translate("QtDialogs", "いいえ(&N)"),
                            QCoreApplication::translate("QtDialogs", "キャンセル")});
}

Answer QtDialogs::AskWithCaptions(QWidget* owner, const QString& text,
                                  const AnswerCaptions& captions) {
    // The standard buttons stay underneath the new captions, so the answer is read from the
    // button's identity whatever its text says.
    QMessageBox box(QMessageBox::Warning, Title(), Shown(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.button(QMessageBox::Yes)->setText(captions.yes);
    box.button(QMessageBox::No)->setText(captions.no);
    box.button(QMessageBox::Cancel)->setText(captions.cancel);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        // Whatever is not a plain Yes or No leaves things as they are.
        default:
            return Answer::Cancel;
    }
}

std::optional<QString> QtDialogs::OpenFileName(QWidget* owner, const FileDialogSettings& settings) {
    QFileDialog dialog(owner, settings.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, settings);
}

std::optional<QString> QtDialogs::SaveFileName(QWidget* owner, const FileDialogSettings& settings) {
    QFileDialog dialog(owner, settings.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile admits a name that does not exist yet; in save mode Qt by default asks before an
    // existing file is replaced.
    dialog.setFileMode(QFileDialog::AnyFile);
    return RunFileDialog(dialog, settings);
}

void QtDialogs::OpenLink(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

}  // namespace nubiro
