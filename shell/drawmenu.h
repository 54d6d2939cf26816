// The shell's menu screen: title, the 26 slots and its bottom bar.
#pragma once

#include <cstdint>

#include "menu/menuscreen.h"

namespace shell {

void DrawMenu();                                       // the whole menu screen from the background copy
void DrawBottomBar();                                  // row 25: the bar and its three labels
uint8_t BarKeyAt(int16_t row, int16_t col);            // scan code of the bar label under a cell, 0 for none

}  // namespace shell
