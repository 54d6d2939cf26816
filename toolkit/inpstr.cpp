// INPSTR: the append-only one-line field editor; its form that echoes a
// mask character in place of each typed one; and a form's field, which
// starts with the text it edits.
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

// The field editor behind INPSTR, its masked form and a form's fields.
struct FieldStyle {
  char echo;                 // shown in place of each character; 0: the character itself
  bool form;                 // starts with the text given, Tab ends it too, and every ending keeps the text
  std::string_view refused;  // refused besides what the field editor refuses
};

bool accepted(uint8_t c, const FieldStyle& style) {
  return FieldAccepts(c) && style.refused.find(static_cast<char>(c)) == std::string_view::npos;
}

void Edit(core::Text& text, int16_t row, int16_t& col, int16_t max_length, uint8_t attr, int16_t& ending_key,
          FieldStyle style) {
  const int16_t start_col = col;
  if (!style.form) text.clear();
  if (static_cast<int>(text.size()) > max_length) text.resize(max_length > 0 ? max_length : 0);
  for (int16_t i = 0; i < max_length; ++i) PutText(" ", row, static_cast<int16_t>(col + i), attr, 0, 1);
  const char under = static_cast<char>(CellChar(row, col));
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char shown = style.echo != 0 ? style.echo : text[i];
    PutText(std::string_view(&shown, 1), row, col++, attr, 0, 1);
  }
  show_cursor(row, col);

  for (;;) {
    core::Text typed;
    while (typed.empty()) typed = KEYTEXT();
    const uint8_t c = typed.byte(0);
    if (typed.size() == 2) {
      if (!style.form) text.clear();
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
      if (!style.form) text.clear();
      ending_key = key::kEsc;
      break;
    } else if (c == key::kTab && style.form) {
      ending_key = key::kTab;
      break;
    } else if (style.form && max_length == 1 && text.size() == 1 && accepted(c, style)) {
      // A one-character field is a choice: the character typed takes the place of the one there.
      text[0] = static_cast<char>(c);
      const char shown = style.echo != 0 ? style.echo : static_cast<char>(c);
      PutText(std::string_view(&shown, 1), row, start_col, attr, 0, 1);
    } else if (!accepted(c, style) || static_cast<int>(text.size()) >= max_length ||
               text.size() >= core::Text::kMax) {
      BEEPERR();
    } else {
      const char shown = style.echo != 0 ? style.echo : static_cast<char>(c);
      PutText(std::string_view(&shown, 1), row, col, attr, 0, 1);
      ++col;
      show_cursor(row, col);
      text.push_back(static_cast<char>(c));
    }
  }
  col = start_col;
}

}  // namespace

bool FieldAccepts(uint8_t c) { return c >= 32 && c <= 127; }

void EditField(core::Text& text, int16_t row, int16_t& col, int16_t max_length, uint8_t attr, int16_t& ending_key,
               char echo, std::string_view refused) {
  Edit(text, row, col, max_length, attr, ending_key, FieldStyle{echo, false, refused});
}

void EditFormField(core::Text& text, int16_t row, int16_t col, int16_t max_length, uint8_t attr,
                   int16_t& ending_key, char echo) {
  Edit(text, row, col, max_length, attr, ending_key, FieldStyle{echo, true, {}});
}

void INPSTR(core::Text& text, int16_t row, int16_t& col, int16_t max_length, uint8_t attr, int16_t& ending_key) {
  EditField(text, row, col, max_length, attr, ending_key, 0);
}

}  // namespace tk
