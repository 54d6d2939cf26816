// The video services of the seam on the terminal session.
#include <cstring>

#include "platform/pc.h"
#include "platform/posix/clock.h"
#include "platform/posix/display.h"
#include "platform/posix/session.h"

namespace pc {

uint8_t* video_memory() {
  posix::session::ensure();
  return posix::display::memory();
}

Adapter adapter() {
  posix::session::ensure();
  return posix::session::colour() ? Adapter::Colour : Adapter::Mono;
}

void cursor_place(int row, int col) {
  posix::session::ensure();
  posix::display::place_cursor(row, col);
}

void cursor_position(int& row, int& col) {
  posix::session::ensure();
  posix::display::cursor_at(row, col);
}

void cursor_shape(bool visible, int first_line, int last_line) {
  posix::session::ensure();
  posix::display::shape_cursor(visible, first_line, last_line);
}

void bios_scroll_up(int top, int left, int bottom, int right, int lines, uint8_t fill) {
  posix::session::ensure();
  if (top < 1) top = 1;
  if (left < 1) left = 1;
  if (bottom > kRows) bottom = kRows;
  if (right > kCols) right = kCols;
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  if (lines <= 0 || lines >= height) lines = height;
  uint8_t* cells = posix::display::memory();
  int width = (right - left + 1) * 2;
  for (int row = top; row + lines <= bottom; ++row) {
    std::memmove(cells + ((row - 1) * kCols + left - 1) * 2, cells + ((row + lines - 1) * kCols + left - 1) * 2, width);
  }
  for (int row = bottom - lines + 1; row <= bottom; ++row) {
    uint8_t* at = cells + ((row - 1) * kCols + left - 1) * 2;
    for (int i = 0; i < width; i += 2) {
      at[i] = ' ';
      at[i + 1] = fill;
    }
  }
}

void retrace_blocks(int blocks) {
  if (posix::session::started()) posix::display::show();
  if (blocks <= 0) return;
  posix::clock::sleep_until(posix::clock::now_ns() + static_cast<uint64_t>(blocks) * 800000u);
}

}  // namespace pc
