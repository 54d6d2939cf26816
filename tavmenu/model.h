// The menu set that tavmenu compiles, dumps and checks: named menu tables
// and the findings reported about them.
#pragma once

#include <string>
#include <vector>

#include "menu/menufile.h"

namespace tavmenu {

// One menu: the file NAME.MNU and the table written into it.
struct Menu {
  std::string name;          // upper-case DOS base name without ".MNU", such as "MAIN"
  std::string title;         // what the shell shows above the entries; the parent title of its sub-menus
  menu::MenuTable table;    // the 26 slots and the parent link, as stored
};

// The menus of one source, the top menu MAIN first.
struct MenuSet {
  std::vector<Menu> menus;
};

// The top menu by its menu name: MAIN.MNU without its extension.
inline const std::string kTopMenu(menu::kTopMenuFile.substr(0, menu::kTopMenuFile.size() - menu::kMenuExtension.size()));

using menu::kFieldNames, menu::kMenuMark, menu::kNoParent, menu::kTopTitle;
using menu::kText, menu::kDescription, menu::kLocation, menu::kCommand, menu::kPause, menu::kPrompt,
    menu::kParameterPrompt, menu::kPassword;

}  // namespace tavmenu
