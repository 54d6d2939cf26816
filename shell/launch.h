// Launching a program entry through the hand-off files.
#pragma once

#include <cstdint>
#include <string_view>

namespace shell {

// Asks the parameters when the entry wants them, writes the launch batch,
// the return-state file and the pause marker, and ends the program. Returns
// only when the user cancels the parameters or the files cannot be written.
void LaunchItem(int16_t selection);

// " Loading " + the trimmed item text + "... " centred on row 24, blinking.
void LoadingMessage(std::string_view item_text);

}  // namespace shell
