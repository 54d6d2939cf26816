// Launching a program entry through the hand-off files.
#pragma once

#include <cstdint>
#include <string_view>

#include "menu/menufile.h"

namespace shell {

// Asks the parameters when the entry wants them, writes the launch batch,
// the return-state file and the pause marker, and ends the program. Returns
// only when the user cancels the parameters or the files cannot be written.
void LaunchItem(int16_t selection);

// False, after the error beep and a message on row 25, when a field that
// goes into the launch batch (item text, location, command) holds a
// character below code 32: it would end a line of the batch early or change
// how it runs, so the entry is not started.
bool EntryLaunchable(const menu::MenuItem& item);

// " Loading " + the trimmed item text + "... " centred on row 24, blinking.
void LoadingMessage(std::string_view item_text);

}  // namespace shell
