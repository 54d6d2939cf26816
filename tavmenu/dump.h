// Menu files shown back: as the readable text form, or field by field as stored.
#pragma once

#include <string>
#include <vector>

#include "menu/menufile.h"

namespace tavmenu {

// A menu file as the shell reads it, with the name it goes by.
struct LoadedMenu {
  std::string file;            // the file name as given, for messages
  std::string name;            // menu name: the file's base name in upper case without ".MNU"
  menu::MenuTable table;
};

// The text form of the menus, in their order. A menu's title comes from the
// parent link of its sub-menus among them; it is written only when it is not
// the one the shell would show anyway.
std::string DumpText(const std::vector<LoadedMenu>& menus);

// Every field of every slot and both parent lines as stored: the stored line
// length against the field width, and the field as the shell sees it, with
// bytes outside 32 to 126 (left behind by short lines) shown as \xNN.
std::string DumpRaw(const LoadedMenu& menu, const std::string& bytes);

}  // namespace tavmenu
