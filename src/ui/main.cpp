// nubiro-flash: the drawing program's window. With --version it prints its name and version,
// with --help its usage; with the path of an edit file it opens that file once it has started,
// after offering any drawing a crashed session left unsaved.
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/app_folder.h"
#include "files/standard_streams.h"
#include "ui/app_folder_claim.h"
#include "ui/command_line.h"
#include "ui/file_failure_text.h"
#include "ui/form1.h"
#include "ui/graphical_session.h"
#include "ui/program_icon.h"
#include "ui/qt_dialogs.h"
#include "ui/ui_language.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// 0 once text has reached standard output; 1 after telling why it could not (a full disk, a
// closed stream).
int PrintAnswer(const QString& text) {
    Print(stdout, text);
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
    const int error = errno;
    std::fprintf(stderr, "nubiro-flash: standard output: %s\n",
                 error != 0 ? std::strerror(error) : "cannot write");
    return 1;
}

// The answers that need no window: the version, the usage, a wrong option, or that the window
// cannot be shown. In the desktop's language, as the window would be.
int AnswerWithoutWindow(char** argv, const QStringList& arguments) {
    int coreArgc = 1;
    const QCoreApplication core(coreArgc, argv);
    const nubiro::UiTranslations translations(nubiro::DesktopLanguage());
    // Read again now, so that what is wrong is told in that language.
    const nubiro::CommandLine commandLine = nubiro::ReadCommandLine(arguments);
    switch (commandLine.action) {
        case nubiro::CommandLine::Action::PrintVersion:
            return PrintAnswer(nubiro::VersionText() + QStringLiteral("\n"));
        case nubiro::CommandLine::Action::PrintHelp:
            return PrintAnswer(nubiro::UsageText());
        case nubiro::CommandLine::Action::ShowUsage:
            Print(stderr, QStringLiteral("nubiro-flash: %1\n").arg(commandLine.problem) +
                              nubiro::UsageText());
            return 2;
        case nubiro::CommandLine::Action::Run:
            break;
    }
    // Without a display the toolkit would abort with a message of its own and a core dump.
    Print(stderr,
          QCoreApplication::translate("Main",
                                      "nubiro-flash はグラフィカルなセッション（X11 または "
                                      "Wayland）の中で起動してください。画面が見つかりません。") +
              QStringLiteral("\n"));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    nubiro::OpenClosedStandardStreams();
    // Read before the window system is needed: --help, --version and a wrong option work without
    // a display.
    const QStringList arguments = ArgumentsOf(argc, argv);
    const nubiro::CommandLine commandLine = nubiro::ReadCommandLine(arguments);
    if (commandLine.action != nubiro::CommandLine::Action::Run ||
        nubiro::GraphicalSessionMissing()) {
        return AnswerWithoutWindow(argv, arguments);
    }
    // The toolkit sees no argument: the program's own are read, and a file named after "--"
    // must not be taken for one of the toolkit's options.
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    const nubiro::UiTranslations translations(nubiro::DesktopLanguage());
    app.setWindowIcon(nubiro::ProgramIcon());
    nubiro::QtDialogs dialogs;
    nubiro::AppFolderClaim folderClaim;
    if (!nubiro::LocateAppFolder()) {
        dialogs.Message(nullptr, nubiro::AppFolderFailureMessage(nubiro::AppFolder),
                        nubiro::MessageIcon::Warning);
    } else if (const nubiro::FileResult claimed = folderClaim.Claim(); !claimed.ok) {
        dialogs.Message(nullptr, nubiro::SharedAppFolderMessage(claimed),
                        nubiro::MessageIcon::Warning);
    }
    nubiro::Form1 form(dialogs);
    form.show();
    QTimer::singleShot(0, &form, [&form, &commandLine] { form.StartUp(commandLine.path); });
    return app.exec();
}
