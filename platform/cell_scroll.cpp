/*
 * Clips the rectangle to the page, moves the surviving rows up, then blanks the rows freed at the
 * bottom.
 */
#include "platform/cell_scroll.h"

#include <cstring>

#include "platform/pc.h"

namespace pc::cells {

void scroll_up(uint8_t* page, int top, int left, int bottom, int right, int lines, uint8_t fill) {
  if (top < 1) top = 1;
  if (left < 1) left = 1;
  if (bottom > pc::kRows) bottom = pc::kRows;
  if (right > pc::kCols) right = pc::kCols;
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  if (lines <= 0 || lines >= height) lines = height;
  int width = (right - left + 1) * 2;
  auto cell = [page, left](int row) { return page + ((row - 1) * pc::kCols + left - 1) * 2; };
  // Going down from the top reads each source row before it is overwritten: rows 5 to 10 by 2
  // copies 7 to 10 onto 5 to 8.
  for (int row = top; row + lines <= bottom; ++row) std::memmove(cell(row), cell(row + lines), width);
  for (int row = bottom - lines + 1; row <= bottom; ++row) {
    uint8_t* at = cell(row);
    for (int i = 0; i < width; i += 2) {
      at[i] = ' ';
      at[i + 1] = fill;
    }
  }
}

}  // namespace pc::cells
