/*
 * Feeds step-list texts to the device one character at a time. place() and a CR make column_ known
 * and write() keeps it current; until then wrapping is left to the device. clear() leaves column_
 * alone because the cursor stays.
 */
#include "launcher/runtime/screen_writer.h"

namespace launcher {
namespace {

// Reads the decimal number at text[i] after blanks, at most limit; 0 when none.
int read_number(std::string_view text, std::size_t& i, int limit) {
  while (i < text.size() && text[i] == ' ') ++i;
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping after each digit keeps a long number from overflowing: with limit 24, "250" goes 2,
    // 25 cut to 24, 240 cut to 24.
    if (value > limit) value = limit;
  }
  return value;
}

}  // namespace

CursorPlace parse_cursor(std::string_view text) {
  std::size_t i = 0;
  int row = read_number(text, i, kScreenRows - 1);
  int col = read_number(text, i, kScreenCols - 1);
  return {row, col};
}

void ScreenWriter::clear() { services_.clear_screen(); }

void ScreenWriter::place(std::string_view text) {
  CursorPlace at = parse_cursor(text);
  services_.place_cursor(at.row, at.col);
  column_ = at.col;
}

void ScreenWriter::write(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case 7:
        services_.bell();
        break;
      case 8:
        // Stepping back from column 0 would make column_ -1, which means kUnknown.
        if (column_ == 0) break;
        services_.backspace();
        if (column_ != kUnknown) --column_;
        break;
      case 13:
        services_.carriage_return();
        column_ = 0;
        break;
      case 10:
        services_.line_feed();
        break;
      default:
        services_.put_char(static_cast<uint8_t>(c));
        if (column_ == kUnknown) break;
        if (++column_ == kScreenCols) {
          services_.carriage_return();
          services_.line_feed();
          column_ = 0;
        }
        break;
    }
  }
}

}  // namespace launcher
