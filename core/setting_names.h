// The names of the environment variables the system reads and sets, each
// spelled here once. Every name is a whole C string too: data() ends in a
// zero byte, so it can go to getenv and setenv as it stands.
#pragma once

#include <string_view>

namespace core::setting {

inline constexpr std::string_view kMenuFile = "MENUFILE";    // the folder of the menu files
inline constexpr std::string_view kMenuTemp = "MENUTEMP";    // the folder of the hand-off files
inline constexpr std::string_view kMenuProg = "MENUPROG";    // the folder of the shell and the launcher
inline constexpr std::string_view kTavScrn = "TAVSCRN";      // MONO for a monochrome screen
inline constexpr std::string_view kTavKey = "TAVKEY";        // the scramble key of the menu files
inline constexpr std::string_view kTavDrives = "TAVDRIVES";  // the host folders of the drive letters
inline constexpr std::string_view kTavLog = "TAVLOG";        // syslog: a log line per launch
inline constexpr std::string_view kComSpec = "COMSPEC";      // the command interpreter
inline constexpr std::string_view kPath = "PATH";            // the folders programs are searched in
inline constexpr std::string_view kLang = "LANG";            // the host's language, which a session may be given

}  // namespace core::setting
