/*
 * Loads one HTML page from the program's resources into a read-only browser above a single closing
 * button. The button's reject role leads to close(), and closing deletes the window, so a pointer
 * to it must not be kept past that.
 */
#include "ui/help_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/program_icon.h"

namespace nubiro {

QString HelpWindow::PagePath() {
    // The translation names the page written in its language.
    return tr(":/help/help.ja.html", "the help page in this language: help.LANGUAGE.html");
}

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(tr("使い方"));
    setWindowIcon(ProgramIcon());

    Page = new QTextBrowser(this);
    // Stops the browser from loading a clicked link itself, even one within the resources.
    Page->setOpenLinks(false);
    Page->setOpenExternalLinks(false);
    QFile page(PagePath());
    // If the page cannot be opened, the window still appears, only blank.
    if (page.open(QIODevice::ReadOnly)) Page->setHtml(QString::fromUtf8(page.readAll()));

    auto* buttons = new QDialogButtonBox(this);
    Close = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    Close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Page);
    layout->addWidget(buttons);
    resize(560, 600);
}

}  // namespace nubiro
