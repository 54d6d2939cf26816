// DATES2N: month, day and year numbers from the fixed places of a date text.
#include "toolkit/dates.h"

namespace tk {

namespace {

// The number written at the start of a piece, taken to the nearest integer
// (halves to the even neighbour); 0 when the piece does not begin with one.
int16_t number_in(std::string_view piece) {
  std::size_t i = 0;
  while (i < piece.size() && piece[i] == ' ') ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
  int32_t whole = 0;
  while (i < piece.size() && piece[i] >= '0' && piece[i] <= '9') whole = whole * 10 + (piece[i++] - '0');
  if (i < piece.size() && piece[i] == '.') {
    ++i;
    // Compare the fraction with one half: its first digit decides, unless it
    // is a 5, where any later non-zero digit rounds up and none ties.
    int first = -1;
    bool rest_nonzero = false;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
      if (first < 0)
        first = piece[i] - '0';
      else if (piece[i] != '0')
        rest_nonzero = true;
    }
    bool up = first > 5 || (first == 5 && (rest_nonzero || (whole & 1)));
    if (up) ++whole;
  }
  return static_cast<int16_t>(negative ? -whole : whole);
}

std::string_view piece(std::string_view text, std::size_t from, std::size_t length) {
  if (from >= text.size()) return {};
  return text.substr(from, length);
}

}  // namespace

void DATES2N(int16_t& month, int16_t& day, int16_t& year, std::string_view date) {
  month = number_in(piece(date, 0, 2));
  day = number_in(piece(date, 3, 2));
  if (date.size() == 10) {
    year = number_in(date.substr(6));
    return;
  }
  int16_t y = number_in(date.size() >= 2 ? date.substr(date.size() - 2) : date);
  year = static_cast<int16_t>(y >= 80 ? 1900 + y : 2000 + y);
}

}  // namespace tk
