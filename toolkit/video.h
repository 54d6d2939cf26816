// Screen primitives: cells of page 0 written directly, rectangles, whole
// screens and stored images. Rows and columns from 1; every writer takes a
// page and a fast flag, which the host accepts and does not need.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tk {

// Whole-screen buffer: 2,000 cells, character in the low byte and attribute
// in the high byte, indexes 0 to 1999 filled (index 2000 is spare).
using ScreenBuffer = std::array<uint16_t, 2001>;

// Attribute byte of a foreground colour (16 to 31 blink) and a background colour.
constexpr uint8_t make_attr(int foreground, int background) {
  return static_cast<uint8_t>(((foreground & 16) * 8) | ((background & 15) * 16) | (foreground & 15));
}
void MakeAttr(int16_t foreground, int16_t background, uint8_t& attr);

void PutText(std::string_view text, int16_t row, int16_t col, uint8_t attr, int16_t page, int16_t fast);
void PutTextOver(std::string_view text, int16_t row, int16_t col, uint8_t attr, int16_t page, int16_t fast);  // blanks skip their cells
void FillAttr(int16_t top, int16_t left, int16_t bottom, int16_t right, uint8_t attr, int16_t page, int16_t fast);
void ScrollRect(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines);  // fill from cell (top, left); cursor left at (top, left)
void SaveRect(uint8_t* cells, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t page, int16_t fast);  // r x c cells, character then attribute
void RestoreRect(const uint8_t* cells, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t page, int16_t fast);
void SCRSAVE(ScreenBuffer& buffer, int16_t page, int16_t fast);
void SCRREST(const ScreenBuffer& buffer, int16_t page, int16_t fast);
void ShowImage(const uint8_t* image);  // packed runs (count, offset, cells) up to a count byte of 0
void ClearDisplay();                   // blanks in attribute 7, cursor at (1, 1)
void PlaceCursor(int16_t row, int16_t col);
void PlaceCursor(int16_t row, int16_t col, int16_t visible, int16_t first_line, int16_t last_line);
uint8_t CellChar(int16_t row, int16_t col);

}  // namespace tk
