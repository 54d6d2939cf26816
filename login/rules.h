// What tavlo-login takes from its configuration file, and the choice of a
// user's menu folder. Pure: fed the file's settings and the user's names.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/setting_names.h"
#include "login/tavlo_conf.h"
#include "platform/host/session_lock.h"

namespace login {

// One line of MENUS: whom it is for, the menu folder they get, and whether
// their session is locked ("WHO FOLDER", "WHO FOLDER LOCKED=yes" or
// "WHO FOLDER LOCKED=no").
struct MenuRule {
  enum class Who { User, Group, Everyone };
  Who who = Who::Everyone;
  std::string name;    // the user or group; "" for everyone
  std::string folder;  // their MENUFILE, a host or a DOS path
  int line = 0;        // in the file
  bool locked = true;  // the session runs only what neither others nor the user can replace
};

struct Config {
  std::string launcher;         // LAUNCHER: the launcher image the session plays
  std::vector<MenuRule> menus;  // MENUS, in file order: the first that fits wins
  std::string admin_group;      // ADMIN_GROUP: its members get the menu editor; "" nobody
  char home_drive = 0;          // HOME_DRIVE: the letter mapped onto the user's home; 0 none
  std::vector<std::pair<std::string, std::string>> passed;  // variables the session gets as the file gives them
};

// Variables the file may give the session as they stand.
inline constexpr std::array<std::string_view, 7> kPassedVariables = {
    core::setting::kMenuProg, core::setting::kTavDrives, core::setting::kTavScrn, core::setting::kTavKey,
    core::setting::kTavLog,   core::setting::kPath,      core::setting::kLang};

// Variables of the menu system that a session has only from the file (or
// from tavlo-login itself), whatever the log-in left in the environment.
inline constexpr std::array<std::string_view, 9> kSessionVariables = {
    core::setting::kMenuFile, core::setting::kMenuTemp,  core::setting::kMenuProg, core::setting::kTavScrn,
    core::setting::kTavKey,   core::setting::kTavDrives, core::setting::kTavLog,   core::setting::kComSpec,
    host::session_lock::kVariable};

struct Loaded {
  Config config;
  std::string error;  // "" when the settings make a whole configuration
  int error_line = 0; // 0 when the error is about the file as a whole
};

Loaded load(const std::vector<login::Setting>& settings);

// The first rule for this user or one of the groups; nullptr when none fits.
const MenuRule* menu_for(const std::vector<MenuRule>& rules, std::string_view user,
                         const std::vector<std::string>& groups);

}  // namespace login
