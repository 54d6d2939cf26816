// The menu set that tavmenu compiles, dumps and checks: named menu tables
// and the findings reported about them.
#pragma once

#include <string>
#include <vector>

#include "shell/menufile.h"

namespace tavmenu {

// One menu: the file NAME.MNU and the table written into it.
struct Menu {
  std::string name;          // upper-case DOS base name without ".MNU", such as "MAIN"
  std::string title;         // what the shell shows above the entries; the parent title of its sub-menus
  shell::MenuTable table;    // the 26 slots and the parent link, as stored
};

// The menus of one source, the top menu MAIN first.
struct MenuSet {
  std::vector<Menu> menus;
};

constexpr const char* kTopMenu = "MAIN";            // the menu the shell starts with
constexpr const char* kTopTitle = "Main Menu";      // the title the shell gives the top menu
constexpr const char* kNoParent = "None";           // the parent name of the top menu
constexpr const char* kMenuMark = "[menu]";         // location of a sub-menu entry
constexpr const char* kMenuExtension = ".MNU";

// Names of the eight item fields in file order, as messages say them.
inline constexpr const char* kFieldNames[shell::kItemFields] = {
    "item text", "description", "location", "command",
    "pause flag", "prompt flag", "parameter prompt", "password"};

// Index of each item field in file order.
enum FieldIndex : int {
  kText = 0, kDescription, kLocation, kCommand, kPause, kPrompt, kParameterPrompt, kPassword
};

}  // namespace tavmenu
