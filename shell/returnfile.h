// The return-state file: the menu on screen at the last hand-off, and the
// drive and directory to go back to, as four scrambled lines.
#pragma once

#include <string_view>

#include "core/text.h"

namespace shell {

struct ReturnState {
  core::Text menu_name;
  core::Text menu_title;
  core::Text home_drive;
  core::Text home_dir;
};

// Reads and unscrambles the four lines, high characters of the name and the
// title blanked, all trimmed; lines the file lacks stay empty. The file is
// left in place.
void ReadReturnFile(std::string_view dos_name, std::string_view key, ReturnState& state);

}  // namespace shell
