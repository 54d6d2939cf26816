/*
 * Fills the slots in one loop from fixed phrases and the slot's letter, so each call builds the
 * same table.
 */
#include "bench/shell/full_menu.h"

#include <string>

namespace bench_shell {

menu::MenuTable FullMenu() {
  menu::MenuTable table;
  table.clear();
  for (int slot = 0; slot < menu::kSlots; ++slot) {
    const char letter = static_cast<char>('A' + slot);
    menu::MenuItem& item = table.items[slot];
    item.text.set(std::string("Program ") + letter + " of the full menu here");
    item.description.set(std::string("Description of program ") + letter + ", fifty characters long....");
    item.location.set(std::string("C:\\APPS\\PROGRAM_") + letter);
    item.command.set(std::string("PROGRAM") + letter + " /ARGUMENTS /MORE /FLAGS");
    // The remainders mix the settings: slot 0 (A) gets pause N and prompt Y, slot 1 (B) pause Y
    // and prompt N.
    item.pause.set(slot % 2 ? "Y" : "N");
    item.prompt.set(slot % 3 ? "N" : "Y");
    item.parameter_prompt.set(std::string("Parameters for program ") + letter + " (file names, switches)");
    // Every fifth slot from 0 to 25 has a password, six in all.
    item.password.set(slot % 5 ? "" : "SECRET");
  }
  table.parent_name.assign("None");
  table.parent_title.assign("Main Menu");
  return table;
}

}  // namespace bench_shell
