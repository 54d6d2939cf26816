// The findings about a folder of menu files.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/menufile.h"

namespace tavmenu {

struct Finding {
  std::string file;     // the menu file's name in the folder
  char slot;            // 'A' to 'Z', or '-' for the file as a whole and its parent lines
  std::string field;    // "item text" ... "password", "parent name", "parent title", or "file"
  bool error;           // false: a warning, which does not fail the check
  std::string message;
};

// One menu as the rules judge it.
struct JudgedMenu {
  std::string file;            // the menu file's name, such as "TOOLS.MNU"
  menu::MenuTable table;
  std::vector<bool> whole;     // per field line: stored at its full width and scrambled, so its bytes mean something
};

// What the rules of a valid menu find about a set of menus: each entry, the
// top menu, the parent links and which menus the top menu reaches. exists
// tells whether a sub-menu file that is not in the set exists.
void CheckMenus(const std::vector<JudgedMenu>& menus, const std::function<bool(const std::string& file)>& exists,
                std::vector<Finding>& findings);

// Reads every menu file of the host folder (through the DOS name dos_dir) and
// reports what would go wrong in the shell. False, with the reason in
// *error (which may be nullptr), when the folder cannot be read.
[[nodiscard]] bool CheckFolder(const std::string& host_dir, const std::string& dos_dir, std::string_view key,
                               std::vector<Finding>& findings, std::string* error);

// "FILE: SLOT: FIELD: error|warning: MESSAGE"
std::string FormatFinding(const Finding& finding);

}  // namespace tavmenu
