// A program that writes known cells into video memory and waits for a key,
// so that a test can read the terminal's picture of them.
//
// Row 1: character codes in attribute 07h, one per column from column 1.
// Row 3: the letter X in one attribute per column from column 1.
// Row 25, column 80: the last cell, which must not scroll the screen.
#include <cstdint>

#include "platform/pc.h"
#include "platform/program.h"

namespace {

constexpr uint8_t kCodes[] = {21, 4, 176, 177, 178, 219, 201, 187, 200, 188, 218, 191, 192, 217, 196, 179, 205, 186, 1, 127, 'A', 130, 225, 0};
constexpr uint8_t kAttrs[] = {0x74, 0x1F, 0x0E, 0x8C, 0x36, 0x52, 0x07, 0x70, 0x4F, 0x09, 0x00};

void put(int row, int col, uint8_t ch, uint8_t attr) {
  uint8_t* cell = pc::video_memory() + ((row - 1) * pc::kCols + col - 1) * 2;
  cell[0] = ch;
  cell[1] = attr;
}

}  // namespace

int program_main() {
  for (int row = 1; row <= pc::kRows; ++row) {
    for (int col = 1; col <= pc::kCols; ++col) put(row, col, ' ', 0x07);
  }
  int col = 1;
  for (uint8_t code : kCodes) put(1, col++, code, 0x07);
  col = 1;
  for (uint8_t attr : kAttrs) put(3, col++, 'X', attr);
  const char* ready = "probe ready";
  for (int i = 0; ready[i]; ++i) put(10, 1 + i, static_cast<uint8_t>(ready[i]), 0x07);
  put(25, 80, 'E', 0x07);
  pc::cursor_shape(false, 6, 7);
  pc::key_read();
  return 0;
}
