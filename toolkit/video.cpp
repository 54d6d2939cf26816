// Screen primitives over page 0 of display memory. The host has no retrace
// and one page, so the page and fast arguments are accepted and not needed.
#include "toolkit/video.h"

#include <cstring>

#include "platform/pc.h"
#include "toolkit/cells.h"

namespace tk {

namespace {

// Writes text from a start cell index on, wrapping at column 80; cells before
// the first or past the last cell of the page are not written. With skip_blanks
// a blank leaves its cell as it is.
void write_run(std::string_view text, int16_t row, int16_t col, uint8_t attr, bool skip_blanks) {
  int32_t cell = (int32_t(row) - 1) * pc::kCols + (int32_t(col) - 1);
  uint8_t* video = pc::video_memory();
  for (char ch : text) {
    if (cell >= pc::kCells) return;
    if (cell >= 0 && !(skip_blanks && ch == ' ')) {
      video[cell * 2] = static_cast<uint8_t>(ch);
      video[cell * 2 + 1] = attr;
    }
    ++cell;
  }
}

// A rectangle cut to the screen; empty when nothing of it is on the screen.
struct Rect {
  int top, left, bottom, right;
  bool empty() const { return top > bottom || left > right; }
};

Rect clip(int top, int left, int bottom, int right) {
  return Rect{top < 1 ? 1 : top, left < 1 ? 1 : left, bottom > pc::kRows ? pc::kRows : bottom,
              right > pc::kCols ? pc::kCols : right};
}

}  // namespace

void MakeAttr(int16_t foreground, int16_t background, uint8_t& attr) { attr = make_attr(foreground, background); }

void PutText(std::string_view text, int16_t row, int16_t col, uint8_t attr, int16_t, int16_t) {
  write_run(text, row, col, attr, false);
}

void PutTextOver(std::string_view text, int16_t row, int16_t col, uint8_t attr, int16_t, int16_t) {
  write_run(text, row, col, attr, true);
}

void FillAttr(int16_t top, int16_t left, int16_t bottom, int16_t right, uint8_t attr, int16_t, int16_t) {
  Rect r = clip(top, left, bottom, right);
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) cells::paint(row, col, attr);
}

void ScrollRect(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t lines) {
  Rect r = clip(top, left, bottom, right);
  if (r.empty()) return;
  uint8_t fill = pc::video_memory()[((r.top - 1) * pc::kCols + (r.left - 1)) * 2 + 1];
  // The scroll service takes an unsigned line count: a negative count is as
  // large as the rectangle, and that count blanks it.
  if (lines < 0 || lines >= r.bottom - r.top + 1) lines = 0;
  pc::bios_scroll_up(r.top, r.left, r.bottom, r.right, lines, fill);
  pc::cursor_place(r.top, r.left);
}

void SaveRect(uint8_t* buffer, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t, int16_t) {
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col, buffer += 2)
      if (const uint8_t* c = cells::at(row, col)) std::memcpy(buffer, c, 2);
}

void RestoreRect(const uint8_t* buffer, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t,
                 int16_t) {
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col, buffer += 2)
      if (uint8_t* c = cells::at(row, col)) std::memcpy(c, buffer, 2);
}

void ShowImage(const uint8_t* image) {
  uint8_t* video = pc::video_memory();
  for (;;) {
    uint8_t count = *image++;
    if (count == 0) return;
    uint32_t offset = image[0] | (uint32_t(image[1]) << 8);
    image += 2;
    int cells = count & 0x7F;
    bool repeat = (count & 0x80) != 0;
    for (int i = 0; i < cells; ++i, offset += 2) {
      const uint8_t* source = repeat ? image : image + i * 2;
      if (offset + 1 < uint32_t(pc::kVideoBytes)) {
        video[offset] = source[0];
        video[offset + 1] = source[1];
      }
    }
    image += repeat ? 2 : cells * 2;
  }
}

void ClearDisplay() {
  uint8_t* video = pc::video_memory();
  for (int i = 0; i < pc::kCells; ++i) {
    video[i * 2] = ' ';
    video[i * 2 + 1] = 0x07;
  }
  pc::cursor_place(1, 1);
}

void PlaceCursor(int16_t row, int16_t col) { pc::cursor_place(row, col); }

void PlaceCursor(int16_t row, int16_t col, int16_t visible, int16_t first_line, int16_t last_line) {
  pc::cursor_place(row, col);
  pc::cursor_shape(visible != 0, first_line, last_line);
}

uint8_t CellChar(int16_t row, int16_t col) {
  const uint8_t* c = cells::at(row, col);
  return c ? c[0] : 0;
}

}  // namespace tk
