// Without a display the program says in one line, in the desktop's language, that it needs a
// graphical session, and ends with status 2 instead of the toolkit's abort.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "support/temp_folder.h"
#include "ui/graphical_session.h"

namespace nubiro::testing {
namespace {

// One test runs the check in its own process: it sets the three variables for each row, compares
// the answer with the row's missing field, and puts the old values back at the end. The other
// starts the real program once per language, in an environment that names no display, and compares
// its exit, its exact error text and its silence on standard output.
struct Session {
    const char* platform;
    const char* display;
    const char* waylandDisplay;
    bool missing;
};

TEST(GraphicalSession, IsMissingWhenNoDisplayIsNamedForTheToolkitsWindowSystem) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    // A named platform decides which display counts. With xcb, wayland-0 does not help, so the
    // session is missing; with wayland, :0 does not help either. In "wayland;xcb" one usable entry
    // is enough, and offscreen needs no display at all.
    const std::vector<Session> cases = {
        {"", "", "", true},           {"", ":0", "", false},
        {"", "", "wayland-0", false}, {"xcb", "", "wayland-0", true},
        {"wayland", ":0", "", true},  {"wayland;xcb", ":0", "", false},
        {"offscreen", "", "", false},
    };
    for (const Session& session : cases) {
        qputenv("QT_QPA_PLATFORM", session.platform);
        qputenv("DISPLAY", session.display);
        qputenv("WAYLAND_DISPLAY", session.waylandDisplay);
        EXPECT_EQ(GraphicalSessionMissing(), session.missing)
            << "QT_QPA_PLATFORM=" << session.platform << " DISPLAY=" << session.display
            << " WAYLAND_DISPLAY=" << session.waylandDisplay;
    }
    // The variables belong to the whole process, so later tests would see the last row's values
    // without this. The loop uses EXPECT and not ASSERT, so a failed row still gets here.
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("DISPLAY", display);
    qputenv("WAYLAND_DISPLAY", wayland);
}

TEST(GraphicalSession, WithoutOneTheProgramSaysSoInOneLineAndEndsWithStatus2) {
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/nubiro-flash");
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "no program beside the tests";
    const std::vector<std::pair<QString, QString>> languages = {
        {QStringLiteral("en_US.UTF-8"),
         QStringLiteral("nubiro-flash needs a graphical session (X11 or Wayland) to run: no "
                        "display was found.\n")},
        {QStringLiteral("ja_JP.UTF-8"),
         QStringLiteral("nubiro-flash はグラフィカルなセッション（X11 または "
                        "Wayland）の中で起動してください。画面が見つかりません。\n")},
    };
    const TempFolder home;  // the program's home and per-user folders
    for (const auto& [language, line] : languages) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LANGUAGE, LC_ALL and LC_MESSAGES outrank LANG, so any of them left from the tester's own
        // session would override the language set below.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE",
                                 "LC_ALL", "LC_MESSAGES"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("LANG"), language);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {});
        // False when the program did not start or still runs after ten seconds; the exit values
        // below would then mean nothing, so the test stops.
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 2);
        // The whole stream is compared, final newline included, so one extra warning from the
        // toolkit fails the test.
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), line);
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}

}  // namespace
}  // namespace nubiro::testing
