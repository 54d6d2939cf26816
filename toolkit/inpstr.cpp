// INPSTR: the append-only one-line field editor, and its form that echoes a
// mask character in place of each typed one.
#include "toolkit/helpers.h"
#include "toolkit/input.h"
#include "toolkit/keycodes.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace tk {

namespace {

// The underline cursor at (row, col); a full field that ends at column 80
// leaves it on column 80, the last one the screen has.
void show_cursor(int16_t row, int16_t col) { PlaceCursor(row, col > 80 ? int16_t(80) : col, 1, 6, 7); }

bool accepted(unsigned char c) { return c >= 32 && c <= 127; }

}  // namespace

void EditField(core::Text& text, int16_t row, int16_t& col, int16_t max_length, uint8_t attr, int16_t& ending_key,
               char echo) {
  const int16_t start_col = col;
  text.clear();
  for (int16_t i = 0; i < max_length; ++i) PutText(" ", row, static_cast<int16_t>(col + i), attr, 0, 1);
  show_cursor(row, col);
  const char under = static_cast<char>(CellChar(row, col));

  for (;;) {
    core::Text typed;
    while (typed.empty()) typed = KEYTEXT();
    const uint8_t c = typed.byte(0);
    if (typed.size() == 2) {
      text.clear();
      ending_key = typed.byte(1);
      break;
    }
    if (c == key::kBackspace) {
      if (text.empty()) {
        BEEPERR();
        continue;
      }
      --col;
      PutText(std::string_view(&under, 1), row, col, attr, 0, 1);
      show_cursor(row, col);
      text.pop_back();
    } else if (c == key::kEnter) {
      ending_key = 0;
      break;
    } else if (c == key::kEsc) {
      text.clear();
      ending_key = key::kEsc;
      break;
    } else if (!accepted(c) || static_cast<int>(text.size()) >= max_length ||
               text.size() >= core::Text::kMax) {
      BEEPERR();
    } else {
      const char shown = echo != 0 ? echo : static_cast<char>(c);
      PutText(std::string_view(&shown, 1), row, col, attr, 0, 1);
      ++col;
      show_cursor(row, col);
      text.push_back(static_cast<char>(c));
    }
  }
  col = start_col;
}

void INPSTR(core::Text& text, int16_t row, int16_t& col, int16_t max_length, uint8_t attr, int16_t& ending_key) {
  EditField(text, row, col, max_length, attr, ending_key, 0);
}

}  // namespace tk
