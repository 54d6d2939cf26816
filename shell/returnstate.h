// Reading the return-state file at start-up.
#pragma once

namespace shell {

// When the return-state file exists: the current menu name and title, home
// drive and home directory from its four unscrambled lines, high characters
// of the name and title blanked, all trimmed; then the file is deleted.
// Returns false when there is no such file, or none that reads as one.
bool ReadReturnState();

}  // namespace shell
