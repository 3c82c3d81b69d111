/*
 * Sorts the arguments in one pass into options and file names, then makes one CommandLine of them.
 * The first help, version or unknown option settles the answer at once, so "--version --wrong"
 * prints the version while "--wrong --version" is refused. Files are counted only after the pass,
 * so "a b --help" still prints the help.
 */
#include "ui/command_line.h"
#include "ui/app_settings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "document/document.h"

namespace nubiro {

namespace {

// A lone "-" is too short to be an option and counts as a file name.
bool IsOption(const QString& argument) {
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

CommandLine Refused(const QString& problem) {
    return {CommandLine::Action::ShowUsage, {}, problem};
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    QStringList files;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (optionsEnded || !IsOption(argument)) {
            files << argument;
        } else if (argument == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            return {CommandLine::Action::PrintHelp, {}, {}};
        } else if (argument == QStringLiteral("--version")) {
            return {CommandLine::Action::PrintVersion, {}, {}};
        } else {
            return Refused(QCoreApplication::translate("CommandLine", "不明なオプションです: %1")
                               .arg(argument));
        }
    }
    if (files.size() > 1) {
        return Refused(
            QCoreApplication::translate("CommandLine", "開けるファイルは一つだけです。"));
    }
    if (files.isEmpty()) return {};
    // Resolved against the working folder of this moment; the file need not exist.
    return {CommandLine::Action::Run, QFileInfo(files.front()).absoluteFilePath(), {}};
}

QString VersionText() {
    return AppTitleText() + QStringLiteral(" ") + QString::fromUtf8(AppVersion);
}

QString UsageText() {
    return QCoreApplication::translate(
        "CommandLine",
        "使い方: nubiro-flash [オプション] [編集ファイル]\n"
        "ヌビロ式フラッシュを起動し、編集ファイル (.nfla) があれば開きます。\n"
        "\n"
        "  -h, --help    この説明を表示して終了します\n"
        "  --version     名前とバージョンを表示して終了します\n"
        "  --            これより後をオプションではなくファイル名として読みます\n");
}

}  // namespace nubiro
