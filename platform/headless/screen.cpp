// The headless screen: 4,000 bytes of page 0, the cursor and the BIOS scroll.
#include <string>

#include "platform/cell_scroll.h"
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
  pc::cells::scroll_up(pc::video_memory(), top, left, bottom, right, lines, fill);
}

}  // namespace pc
