// INPSTR: the append-only one-line field editor; its form that echoes a
// mask character in place of each typed one; and a form's field, which
// starts with the text it edits.
#include "toolkit/events.h"
#include "toolkit/field.h"
#include "toolkit/helpers.h"
#include "toolkit/sound.h"
#include "toolkit/video.h"

namespace tk {

namespace {

// The underline cursor at (row, col); a full field that ends at column 80
// leaves it on column 80, the last one the screen has.
void show_cursor(int16_t row, int16_t col) { PlaceCursor(row, col > 80 ? int16_t(80) : col, 1, 6, 7); }

// Draws what each key does to the field; the keys come from the one event
// source, keys only (the field editor does not look at the mouse).
void Edit(core::Text& text, int16_t row, int16_t& col, int16_t max_length, uint8_t attr, int16_t& ending_key,
          char echo, FieldRules rules) {
  const int16_t start_col = col;
  Field field(text, max_length, rules);
  for (int16_t i = 0; i < max_length; ++i) PutText(" ", row, static_cast<int16_t>(col + i), attr, 0, 1);
  const char under = static_cast<char>(CellChar(row, col));
  auto show = [&](char c, int16_t at) {
    const char shown = echo != 0 ? echo : c;
    PutText(std::string_view(&shown, 1), row, at, attr, 0, 1);
  };
  for (std::size_t i = 0; i < text.size(); ++i) show(text[i], col++);
  show_cursor(row, col);

  EventSource keys(false);
  while (!field.finished()) {
    switch (field.feed(keys.next_key())) {
      case Field::Step::kAppended:
        show(text[text.size() - 1], col++);
        show_cursor(row, col);
        break;
      case Field::Step::kErased:
        --col;
        PutText(std::string_view(&under, 1), row, col, attr, 0, 1);
        show_cursor(row, col);
        break;
      case Field::Step::kReplaced:
        show(text[0], start_col);
        break;
      case Field::Step::kRefused:
        BEEPERR();
        break;
      case Field::Step::kNone:
      case Field::Step::kFinished:
        break;
    }
  }
  ending_key = field.ending_key();
  col = start_col;
}

}  // namespace

bool FieldAccepts(uint8_t c) { return c >= 32 && c <= 127; }

void EditField(core::Text& text, int16_t row, int16_t& col, int16_t max_length, uint8_t attr, int16_t& ending_key,
               char echo, std::string_view refused) {
  Edit(text, row, col, max_length, attr, ending_key, echo, FieldRules{false, refused});
}

void EditFormField(core::Text& text, int16_t row, int16_t col, int16_t max_length, uint8_t attr,
                   int16_t& ending_key, char echo) {
  Edit(text, row, col, max_length, attr, ending_key, echo, FieldRules{true, {}});
}

void INPSTR(core::Text& text, int16_t row, int16_t& col, int16_t max_length, uint8_t attr, int16_t& ending_key) {
  EditField(text, row, col, max_length, attr, ending_key, 0);
}

}  // namespace tk
