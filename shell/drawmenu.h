// The menu screen: title, the 26 slots, the bottom bar, and slot geometry.
#pragma once

#include <cstdint>

namespace shell {

void DrawMenu();                                       // the whole menu screen from the background copy
void DrawBottomBar();                                  // row 25: the bar and its three labels
void ItemCell(int16_t selection, int16_t& row, int16_t& col);  // screen cell of a slot's text
int16_t ItemAtCell(int16_t row, int16_t col);          // slot 1 to 26 under a cell, 0 for none
void WriteSlot(int16_t slot, uint8_t attr);            // a slot's 30-character text, pointer hidden

}  // namespace shell
