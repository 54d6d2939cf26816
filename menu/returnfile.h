// The return-state file: the menu on screen at the last hand-off, and the
// drive and directory to go back to, as four scrambled lines.
#pragma once

#include <cstdint>
#include <string_view>
#include "platform/pc.h"

#include "core/text.h"

namespace menu {

struct ReturnState {
  core::Text menu_name;
  core::Text menu_title;
  core::Text home_drive;
  core::Text home_dir;
};

// The most bytes of the return-state file its reader takes, the LF after
// each CR not counted: four lines at the longest a text is kept, each with
// its CR.
constexpr uint16_t kReturnFileMostBytes = 4 * (core::Text::kMax + 1);

// Reads and unscrambles the four lines, high characters of the name and the
// title blanked, all trimmed; lines the file lacks stay empty. The file is
// left in place. The status of the open or of a failed read, kInvalidFormat
// for a file larger than a return-state file can be: then every text is
// empty, as for a file that is not there.
[[nodiscard]] pc::Status ReadReturnFile(std::string_view dos_name, std::string_view key, ReturnState& state);

}  // namespace menu
