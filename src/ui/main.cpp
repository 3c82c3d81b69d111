// nubiro-flash: the drawing program's window. With --version it prints its name and version;
// with the path of an edit file it opens that file once it has started, after offering any
// drawing a crashed session left unsaved.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "files/app_folder.h"
#include "ui/app_folder_claim.h"
#include "ui/command_line.h"
#include "ui/form1.h"
#include "ui/program_icon.h"
#include "ui/qt_dialogs.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

int main(int argc, char** argv) {
    // Before the window system is needed: --version works without a display.
    if (nubiro::ReadCommandLine(ArgumentsOf(argc, argv)).action ==
        nubiro::CommandLine::Action::PrintVersion) {
        Print(stdout, nubiro::VersionText() + QStringLiteral("\n"));
        return 0;
    }
    QApplication app(argc, argv);
    const nubiro::CommandLine commandLine = nubiro::ReadCommandLine(app.arguments().mid(1));
    if (commandLine.action != nubiro::CommandLine::Action::Run) {
        Print(stderr, nubiro::UsageText());
        return 2;
    }
    app.setWindowIcon(nubiro::ProgramIcon());
    // The window speaks Japanese whatever the locale; so should the toolkit's own dialogs, where
    // its translations are installed.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&toolkitTexts);
    }
    nubiro::QtDialogs dialogs;
    nubiro::AppFolderClaim folderClaim;
    if (!nubiro::LocateAppFolder()) {
        dialogs.Message(nullptr,
                        QStringLiteral("作業ファイルを置くフォルダに書き込めません。\n%1")
                            .arg(QString::fromStdString(nubiro::AppFolder.string())),
                        nubiro::MessageIcon::Warning);
    } else if (const nubiro::FileResult claimed = folderClaim.Claim(); !claimed.ok) {
        dialogs.Message(nullptr,
                        QStringLiteral("別のウィンドウと作業ファイルを共有します。\n%1")
                            .arg(QString::fromStdString(claimed.error)),
                        nubiro::MessageIcon::Warning);
    }
    nubiro::Form1 form(dialogs);
    form.show();
    QTimer::singleShot(0, &form, [&form, &commandLine] { form.StartUp(commandLine.path); });
    return app.exec();
}
