#include "ui/command_line.h"
#include "ui/app_settings.h"

#include <QFileInfo>

#include "document/document.h"

namespace nubiro {

CommandLine ReadCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty()) return {};
    if (arguments.size() > 1) return {CommandLine::Action::ShowUsage, {}};
    if (arguments.front() == QStringLiteral("--version")) {
        return {CommandLine::Action::PrintVersion, {}};
    }
    return {CommandLine::Action::Run, QFileInfo(arguments.front()).absoluteFilePath()};
}

QString VersionText() {
    return QString::fromUtf8(AppTitle) + QStringLiteral(" ") + QString::fromUtf8(AppVersion);
}

QString UsageText() {
    return QStringLiteral("使い方: nubiro-flash [編集ファイル]\n       nubiro-flash --version\n");
}

}  // namespace nubiro
