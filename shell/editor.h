// The hand-off to the configuration program.
#pragma once

namespace shell {

// Writes the four-line launch batch for TAVEDIT and the return-state file and
// ends the program; without TAVEDIT.EXE in MENUTEMP, a message for up to
// 3 seconds and the screen exactly as before.
void StartEditor();

}  // namespace shell
