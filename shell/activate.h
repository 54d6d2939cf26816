// Choosing an entry: opening a sub-menu or launching a program.
#pragma once

#include <cstdint>

namespace shell {

// Acts on the entry of a slot: nothing for a blank command, a sub-menu load
// and repaint (true: the menu changed), or the launch. Passwords are asked first.
bool ActivateItem(int16_t selection);

void Exit();  // selects the home drive and directory; the caller then ends the program

}  // namespace shell
