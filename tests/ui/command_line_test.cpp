// The program's arguments, read alone and by the program started without a display.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "support/temp_folder.h"
#include "ui/command_line.h"

namespace nubiro::testing {
namespace {

using Action = CommandLine::Action;

// Rows go straight to ReadCommandLine, so no program is started here. A help option counts even
// after a file name: "a.nfla" "--help" gives PrintHelp. Once "--" has been read, the same word is
// a file name, so "--" "--help" gives Run with a path ending in "/--help". A lone "-" is a file
// name too.
TEST(CommandLineOptions, AreReadUntilTheDoubleDash) {
    struct Case {
        QStringList arguments;
        Action action;
        QString fileName;  // the end of the path for Run
    };
    const std::vector<Case> cases = {
        {{"--help"}, Action::PrintHelp, {}},
        {{"-h"}, Action::PrintHelp, {}},
        {{"a.nfla", "--help"}, Action::PrintHelp, {}},
        {{"--version"}, Action::PrintVersion, {}},
        {{"--bogus"}, Action::ShowUsage, {}},
        {{"-x", "a.nfla"}, Action::ShowUsage, {}},
        {{"a.nfla", "b.nfla"}, Action::ShowUsage, {}},
        {{"--", "--help"}, Action::Run, "/--help"},
        {{"--", "-h"}, Action::Run, "/-h"},
        {{"a.nfla", "--"}, Action::Run, "/a.nfla"},
        {{"-"}, Action::Run, "/-"},
        {{"--", "a.nfla", "b.nfla"}, Action::ShowUsage, {}},
    };
    for (const Case& c : cases) {
        const CommandLine read = ReadCommandLine(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(read.action, c.action) << shown;
        // Only the end of the path is compared. The slash in the expected text still requires a
        // bare name such as a.nfla to come back with a folder before it.
        if (c.action == Action::Run) {
            EXPECT_TRUE(read.path.endsWith(c.fileName)) << shown;
        }
        if (c.action == Action::ShowUsage) {
            EXPECT_FALSE(read.problem.isEmpty()) << shown;
        }
    }
    EXPECT_TRUE(ReadCommandLine({"--bogus"}).problem.contains(QStringLiteral("--bogus")));
}

// An exitCode of -1 stands for a program that was not found, did not finish or crashed, so a test
// expecting 0 or 2 fails instead of passing by accident.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program with no display of any kind to reach, on a desktop in the language (LANG).
ProgramRun RunWithoutDisplay(const QStringList& arguments,
                             const QString& language = QStringLiteral("ja_JP.UTF-8")) {
    // The program must lie in the same folder as this test program; if it isn't there, the run
    // comes back with its -1 and no output.
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/nubiro-flash");
    ProgramRun run;
    if (!QFileInfo::exists(program)) return run;
    const TempFolder home;  // the program's home and per-user folders
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG, so one left in place could
    // override the language asked for. QT_QPA_PLATFORM goes too, or a platform chosen for the
    // tests would be handed on to the program.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("LANG"), language);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The second wait lets the killed process end before its QProcess is destroyed. What it had
    // printed by then is dropped.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode() means nothing, so -1 is kept for that case.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// UsageText() is called in this test's own process but the output comes from the program under
// ja_JP, so the two agree only while both are in the same language.
TEST(CommandLineOptions, HelpPrintsTheUsageWithoutADisplay) {
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun run = RunWithoutDisplay({QString::fromLatin1(option)});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.out, UsageText()) << option;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

// The usage after the error is compared with what the program's own --help printed under the same
// LANG, since UsageText() here follows the test process's language and not the one passed to the
// program.
TEST(CommandLineOptions, HelpAndAWrongOptionAreInEnglishOnOtherDesktops) {
    const QString english = QStringLiteral("en_US.UTF-8");
    const ProgramRun help = RunWithoutDisplay({QStringLiteral("--help")}, english);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(
        help.out.startsWith(QStringLiteral("Usage: nubiro-flash [OPTION]... [EDIT-FILE]\n")))
        << help.out.toStdString();
    const ProgramRun wrong = RunWithoutDisplay({QStringLiteral("--colour")}, english);
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("nubiro-flash: unknown option: --colour\n")))
        << wrong.err.toStdString();
    EXPECT_TRUE(wrong.err.endsWith(help.out));
}

// The name and version, in the desktop's language, on standard output; a closed standard output
// makes it fail with a message that reaches nowhere else.
TEST(CommandLineOptions, VersionIsTheNameInTheDesktopsLanguage) {
    // The French row stands for a desktop that is neither Japanese nor English: it gets the
    // English name.
    const struct {
        const char* language;
        const char* version;
    } cases[] = {
        {"ja_JP.UTF-8", "ヌビロ式フラッシュ 0.1.1\n"},
        {"en_US.UTF-8", "Nubiro Flash 0.1.1\n"},
        {"fr_FR.UTF-8", "Nubiro Flash 0.1.1\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            RunWithoutDisplay({QStringLiteral("--version")}, QString::fromLatin1(c.language));
        EXPECT_EQ(run.exitCode, 0) << c.language;
        EXPECT_EQ(run.out, QString::fromUtf8(c.version)) << c.language;
        EXPECT_TRUE(run.err.isEmpty()) << c.language;
    }
    for (const char* option : {"--version", "--help"}) {
        // QProcess would give the program an open pipe, so a shell closes standard output with >&-
        // first. The quotes keep a folder name with spaces in one piece, and the shell's exit code
        // is the program's.
        const QString closed =
            QStringLiteral("'%1/nubiro-flash' %2 >&-")
                .arg(QCoreApplication::applicationDirPath(), QString::fromLatin1(option));
        QProcess shell;
        shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), closed});
        ASSERT_TRUE(shell.waitForFinished(10000));
        EXPECT_EQ(shell.exitCode(), 1) << option;
        EXPECT_EQ(shell.readAllStandardError(),
                  QByteArray("nubiro-flash: standard output: Bad file descriptor\n"))
            << option;
    }
}

// Standard output has to stay empty, so that a script reading it never takes the usage for a
// result; the problem comes first on standard error and the usage after it.
TEST(CommandLineOptions, AWrongOptionIsNamedAndEndsWithStatusTwo) {
    const ProgramRun run = RunWithoutDisplay({QStringLiteral("--colour")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(
        run.err.startsWith(QStringLiteral("nubiro-flash: 不明なオプションです: --colour\n")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(UsageText()));
}

}  // namespace
}  // namespace nubiro::testing
