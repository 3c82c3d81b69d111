// The program's build settings: its title and version, and the maker's addresses for the about box.
#pragma once

namespace nubiro {

inline constexpr const char* AppTitle = "ヌビロ式フラッシュ";
inline constexpr const char* AppVersion = NUBIRO_VERSION;
inline constexpr const char* WebAddress = NUBIRO_WEB_ADDRESS;
inline constexpr const char* MailAddress = NUBIRO_MAIL_ADDRESS;

}  // namespace nubiro
