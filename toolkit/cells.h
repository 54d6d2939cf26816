// Cell access inside page 0, shared by the toolkit's writers: every write is
// clipped to the 80 x 25 screen so that no caller can reach past display memory.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace tk::cells {

// True when (row, col) lies on the screen.
inline bool on_screen(int row, int col) { return row >= 1 && row <= pc::kRows && col >= 1 && col <= pc::kCols; }

// The two bytes of the cell at (row, col), or nullptr off the screen.
inline uint8_t* at(int row, int col) {
  if (!on_screen(row, col)) return nullptr;
  return pc::video_memory() + ((row - 1) * pc::kCols + (col - 1)) * 2;
}

// Writes character and attribute into the cell when it is on the screen.
inline void put(int row, int col, uint8_t ch, uint8_t attr) {
  if (uint8_t* c = at(row, col)) {
    c[0] = ch;
    c[1] = attr;
  }
}

// Sets the attribute of the cell when it is on the screen; the character stays.
inline void paint(int row, int col, uint8_t attr) {
  if (uint8_t* c = at(row, col)) c[1] = attr;
}

}  // namespace tk::cells
