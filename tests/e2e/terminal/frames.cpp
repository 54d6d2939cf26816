#include "tests/e2e/terminal/frames.h"

namespace e2e::frames {
namespace {

constexpr uint8_t kShade = 0xB0;
constexpr uint8_t kGrey = 0x07;       // light grey on black
constexpr uint8_t kBar = 0x74;        // red on light grey: reverse video without colour
constexpr uint8_t kBox = 0x70;        // black on light grey
constexpr uint8_t kBlue = 0x1F;       // bright white on blue
constexpr uint8_t kCyanShade = 0x13;  // cyan on blue
constexpr uint8_t kYellow = 0x0E;     // yellow on black
constexpr uint8_t kUnderlined = 0x01; // blue on black: underlined without colour

Cell& at(Screen& s, int row, int col) { return s[static_cast<std::size_t>((row - 1) * kCols + col - 1)]; }

void fill(Screen& s, int row, int from, int to, uint8_t code, uint8_t attr) {
  for (int col = from; col <= to; ++col) at(s, row, col) = {code, attr};
}

void text(Screen& s, int row, int col, const std::string& t, uint8_t attr) {
  for (char c : t) at(s, row, col++) = {static_cast<uint8_t>(c), attr};
}

// A double frame from (top, left) to (bottom, right), blanks inside.
void box(Screen& s, int top, int left, int bottom, int right, uint8_t attr) {
  fill(s, top, left + 1, right - 1, 0xCD, attr);
  fill(s, bottom, left + 1, right - 1, 0xCD, attr);
  at(s, top, left) = {0xC9, attr};
  at(s, top, right) = {0xBB, attr};
  at(s, bottom, left) = {0xC8, attr};
  at(s, bottom, right) = {0xBC, attr};
  for (int row = top + 1; row < bottom; ++row) {
    at(s, row, left) = {0xBA, attr};
    fill(s, row, left + 1, right - 1, ' ', attr);
    at(s, row, right) = {0xBA, attr};
  }
}

Screen menu() {
  Screen s{};
  fill(s, 1, 1, kCols, kShade, kCyanShade);
  for (int row = 2; row <= 6; ++row) {
    fill(s, row, 1, 2, kShade, kCyanShade);
    fill(s, row, 79, 80, kShade, kCyanShade);
  }
  box(s, 2, 3, 6, 78, kBox);
  text(s, 4, 33, "Sales Department", kBox);
  fill(s, 8, 5, 60, 0xC4, kBlue);  // a single line across
  text(s, 9, 5, "A", kUnderlined);
  fill(s, 10, 1, 40, 'X', kYellow);
  text(s, 12, 9, "Program A", kBar);
  fill(s, 12, 18, 38, ' ', kBar);
  text(s, 13, 9, "Program B", kGrey);
  text(s, 14, 1, "A longer line of text here", kBlue);
  fill(s, 14, 27, kCols, ' ', kBlue);
  text(s, 15, 1, "left", kBlue);
  fill(s, 15, 5, 70, ' ', kBlue);
  text(s, 15, 71, "right", kBlue);
  text(s, 25, 1, marker(1), kGrey);
  return s;
}

// The bar one row down, three letters of row 10 changed (two close
// together, one far on), the text of row 14 shortened, blanks of row 15
// turned into text in the middle.
Screen moved() {
  Screen s = menu();
  text(s, 12, 9, "Program A", kGrey);
  fill(s, 12, 18, 38, ' ', kGrey);
  text(s, 13, 9, "Program B", kBar);
  fill(s, 13, 18, 38, ' ', kBar);
  at(s, 10, 10) = {'Y', kYellow};
  at(s, 10, 13) = {'Y', kYellow};
  at(s, 10, 35) = {'Y', kYellow};
  text(s, 14, 1, "Short", kBlue);
  fill(s, 14, 6, kCols, ' ', kBlue);
  text(s, 15, 30, "middle", kBlue);
  text(s, 25, 1, marker(2), kGrey);
  return s;
}

Screen blank(int number, uint8_t attr) {
  Screen s{};
  s.fill({' ', attr});
  text(s, 1, 1, marker(number), attr);
  return s;
}

}  // namespace

std::string marker(int number) { return "frame " + std::to_string(number); }

Screen frame(int number) {
  switch (number) {
    case 1: return menu();
    case 2: return moved();
    case 3: return blank(3, kGrey);
    default: return blank(number, kBlue);
  }
}

}  // namespace e2e::frames
