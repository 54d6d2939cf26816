/*
 * Builds decimal text from the lowest digit up, then appends it in reverse; 7 with width 3 gives
 * "007".
 */
#include "core/format.h"

namespace core {

void append_decimal_width(Text& out, uint32_t v, int width) {
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  for (int i = n; i < width; ++i) out.push_back('0');
  while (n) out.push_back(digits[--n]);
}

void append_decimal(Text& out, int32_t v) {
  uint32_t magnitude = static_cast<uint32_t>(v);
  if (v < 0) {
    out.push_back('-');
    // Negating as unsigned also works for -2147483648, whose magnitude does not fit in int32_t.
    magnitude = 0u - magnitude;
  }
  append_decimal_width(out, magnitude, 1);
}

void append_signed_decimal(Text& out, int32_t v) {
  if (v >= 0) out.push_back(' ');
  append_decimal(out, v);
}

}  // namespace core
