// The headless screen: 4,000 bytes of page 0, the cursor and the BIOS scroll.
#include <algorithm>

#include "platform/headless/machine.h"

namespace headless::detail {
namespace {

uint8_t* cell_at(Machine& m, int row, int col) { return &m.video[((row - 1) * pc::kCols + (col - 1)) * 2]; }

}  // namespace

void reset_screen() {
  Machine& m = machine();
  for (int i = 0; i < pc::kCells; ++i) {
    m.video[i * 2] = ' ';
    m.video[i * 2 + 1] = 0x07;
  }
}

}  // namespace headless::detail

namespace headless {

Cell cell(int row, int col) {
  if (row < 1 || row > pc::kRows || col < 1 || col > pc::kCols) return Cell{0, 0};
  const uint8_t* p = detail::cell_at(detail::machine(), row, col);
  return Cell{p[0], p[1]};
}

std::string row_text(int row) {
  std::string text;
  if (row < 1 || row > pc::kRows) return text;
  for (int col = 1; col <= pc::kCols; ++col) text += static_cast<char>(cell(row, col).ch);
  return text;
}

std::string dump() {
  std::string all;
  for (int row = 1; row <= pc::kRows; ++row) all += row_text(row) + "\n";
  return all;
}

void set_adapter(pc::Adapter kind) { detail::machine().adapter = kind; }

void cursor(int& row, int& col, bool& visible) {
  const detail::Machine& m = detail::machine();
  row = m.cursor_row;
  col = m.cursor_col;
  visible = m.cursor_visible;
}

}  // namespace headless

namespace pc {

uint8_t* video_memory() { return headless::detail::machine().video.data(); }

Adapter adapter() { return headless::detail::machine().adapter; }

void cursor_place(int row, int col) {
  headless::detail::Machine& m = headless::detail::machine();
  m.cursor_row = row;
  m.cursor_col = col;
}

void cursor_position(int& row, int& col) {
  const headless::detail::Machine& m = headless::detail::machine();
  row = m.cursor_row;
  col = m.cursor_col;
}

void cursor_shape(bool visible, int first_line, int last_line) {
  headless::detail::Machine& m = headless::detail::machine();
  m.cursor_visible = visible;
  m.cursor_first = first_line;
  m.cursor_last = last_line;
}

// As the BIOS does: the rectangle is kept within the screen; lines 0, or as
// many as the rectangle is high, blanks it all.
void bios_scroll_up(int top, int left, int bottom, int right, int lines, uint8_t fill) {
  headless::detail::Machine& m = headless::detail::machine();
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kRows);
  right = std::min(right, kCols);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  if (lines <= 0 || lines >= height) lines = 0;
  int width = (right - left + 1) * 2;
  int kept = lines == 0 ? 0 : height - lines;
  for (int r = 0; r < kept; ++r)
    std::copy_n(headless::detail::cell_at(m, top + r + lines, left), width, headless::detail::cell_at(m, top + r, left));
  for (int r = top + kept; r <= bottom; ++r) {
    uint8_t* p = headless::detail::cell_at(m, r, left);
    for (int c = 0; c < width; c += 2) {
      p[c] = ' ';
      p[c + 1] = fill;
    }
  }
}

}  // namespace pc
