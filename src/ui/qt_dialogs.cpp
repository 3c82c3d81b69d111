/*
 * Shows the program's modal boxes with Qt's widgets and turns what the user did into plain
 * results. Each question or picker builds its dialog on the stack, runs it with exec, and returns
 * an Answer, a file name or a print layout; an empty optional means the user backed out. The
 * yes/no/cancel question goes through the one with free captions, and opening and saving share one
 * routine that differs only in the mode set beforehand.
 */
#include "ui/qt_dialogs.h"
#include "ui/app_settings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

#include "document/document.h"

namespace nubiro {

namespace {

QString Title() { return AppTitleText(); }

// The program's texts break lines with CR LF; a message box wants LF alone.
QString Shown(const QString& text) {
    // The replacement works in place, so it is done on a copy: "a\r\nb" becomes "a\nb", and a lone
    // LF stays as it is.
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The caller sets the accept and file modes first. The folder goes in before the file name, so
// that a bare name is selected within it; an empty folder or name leaves the dialog's own choice.
std::optional<QString> RunFileDialog(QFileDialog& dialog, const FileDialogSettings& settings) {
    dialog.setNameFilter(settings.filter);
    dialog.setDefaultSuffix(settings.defaultSuffix);
    if (!settings.folder.isEmpty()) dialog.setDirectory(settings.folder);
    if (!settings.fileName.isEmpty()) dialog.selectFile(settings.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

void QtDialogs::Message(QWidget* owner, const QString& text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    Title(), Shown(text), QMessageBox::Ok, owner);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

Answer QtDialogs::AskYesNoCancel(QWidget* owner, const QString& text) {
    return AskWithCaptions(owner, text,
                           {QCoreApplication::translate("QtDialogs", "はい(&Y)"),
                            QCoreApplication::translate("QtDialogs", "いいえ(&N)"),
                            QCoreApplication::translate("QtDialogs", "キャンセル")});
}

Answer QtDialogs::AskWithCaptions(QWidget* owner, const QString& text,
                                  const AnswerCaptions& captions) {
    // The standard buttons keep their identities whatever captions they get, so the result of exec
    // can be matched below.
    QMessageBox box(QMessageBox::Warning, Title(), Shown(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.button(QMessageBox::Yes)->setText(captions.yes);
    box.button(QMessageBox::No)->setText(captions.no);
    box.button(QMessageBox::Cancel)->setText(captions.cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        // Escape and closing the box count as the escape button, so they end here as Cancel, never
        // as No.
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
    // A name that does not exist yet must be accepted here, unlike when opening.
    dialog.setFileMode(QFileDialog::AnyFile);
    return RunFileDialog(dialog, settings);
}

// The layout is an options tab of the print dialog, which the desktop's dialog shows among its
// own; the canvas's size is the default.
std::optional<PrintLayout> QtDialogs::Print(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    auto* layoutTab = new QWidget;
    layoutTab->setWindowTitle(QCoreApplication::translate("QtDialogs", "配置"));
    auto* actualSize = new QRadioButton(
        QCoreApplication::translate("QtDialogs", "キャンバスの大きさ(96 dpi)(&C)"), layoutTab);
    auto* fitToPage =
        new QRadioButton(QCoreApplication::translate("QtDialogs", "用紙に合わせる(&F)"), layoutTab);
    actualSize->setChecked(true);
    auto* column = new QVBoxLayout(layoutTab);
    column->addWidget(actualSize);
    column->addWidget(fitToPage);
    column->addStretch();
    dialog.setOptionTabs({layoutTab});
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Read while the dialog that shows the tab is still alive; the printer already carries the
    // accepted settings.
    return fitToPage->isChecked() ? PrintLayout::FitToPage : PrintLayout::ActualSize;
}

void QtDialogs::OpenLink(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

}  // namespace nubiro
