// The program's build settings: its title and version, and the maker's addresses for the about box.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace nubiro {

// As --version prints it; the window shows AppTitleText().
inline constexpr const char* AppTitle = QT_TRANSLATE_NOOP("AppTitle", "ヌビロ式フラッシュ");
inline constexpr const char* AppVersion = NUBIRO_VERSION;
inline constexpr const char* WebAddress = NUBIRO_WEB_ADDRESS;
inline constexpr const char* MailAddress = NUBIRO_MAIL_ADDRESS;

// The title in the window's language: in English "Nubiro Flash".
inline QString AppTitleText() { return QCoreApplication::translate("AppTitle", AppTitle); }

}  // namespace nubiro
