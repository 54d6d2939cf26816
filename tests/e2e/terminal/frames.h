// Screens that a program shows one after the other, each changed from the
// one before in the ways a menu changes: a first full picture with shades,
// frames and runs of blanks; a highlight bar moved, a few letters of a row
// changed and a text shortened; the screen left blank; the screen filled
// with a coloured background. Row and column from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace e2e::frames {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kCount = 4;

struct Cell {
  uint8_t code = ' ';
  uint8_t attr = 0x07;
};
using Screen = std::array<Cell, kRows * kCols>;

Screen frame(int number);           // the screen of frame 1 to kCount
std::string marker(int number);     // the text "frame N" that each frame shows

}  // namespace e2e::frames
