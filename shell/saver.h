// The idle screen saver.
#pragma once

#include <cstdint>

namespace shell {

// Blanks the screen and moves a small box every 5 seconds until a key (which
// it takes); restores the screen. Gives the monotonic time it ended.
uint32_t IdleSaver();

}  // namespace shell
