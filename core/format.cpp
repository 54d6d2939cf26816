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
    magnitude = 0u - magnitude;
  }
  append_decimal_width(out, magnitude, 1);
}

void append_signed_decimal(Text& out, int32_t v) {
  if (v >= 0) out.push_back(' ');
  append_decimal(out, v);
}

void append_hex(Text& out, uint32_t v, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kHex[(v >> shift) & 15]);
}

int32_t parse_decimal(std::string_view s, std::size_t* used) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    ++i;
  }
  std::size_t first_digit = i;
  int32_t v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    v = v * 10 + (s[i] - '0');
    ++i;
  }
  if (i == first_digit) {
    if (used) *used = 0;
    return 0;
  }
  if (used) *used = i;
  return negative ? -v : v;
}

}  // namespace core
