#include "platform/posix/cp437.h"

namespace posix::cp437 {
namespace {

// Codes 0 to 31 show the PC's pictures, not control functions.
constexpr char16_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Codes 128 to 255: letters with accents, box drawing, shades, blocks, Greek and mathematics.
constexpr char16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

// kHigh starts at code 128, so 0x82 reads kHigh[2], which is 0x00E9. Codes 32 to 126 are their own
// Unicode values; 127 is a picture like the codes below 32.
char32_t glyph(uint8_t code) {
  if (code < 32) return kLow[code];
  if (code == 127) return 0x2302;
  if (code < 128) return code;
  return kHigh[code - 128];
}

// On false, code is left as it was. Control characters such as 0x0D and 0x7F find no match, since
// those codes have pictures as their glyphs.
bool from_unicode(char32_t ch, uint8_t& code) {
  if (ch >= 32 && ch < 127) {
    code = static_cast<uint8_t>(ch);
    return true;
  }
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end
  // on a character without a code.
  for (int c = 1; c < 256; ++c) {
    if (c != 32 && glyph(static_cast<uint8_t>(c)) == ch) {
      code = static_cast<uint8_t>(c);
      return true;
    }
  }
  return false;
}

// Box drawing, single and double lines alike (the line-drawing set has only
// one kind), shades, the full block and the few pictures the set holds.
char line_drawing(uint8_t code) {
  struct Symbol {
    char vt100;
    // Rows with fewer than four codes are filled up with zeros.
    uint8_t codes[4];
  };
  static constexpr Symbol kSymbols[] = {
      {'q', {0xC4, 0xCD}},              // ─ ═
      {'x', {0xB3, 0xBA}},              // │ ║
      {'l', {0xDA, 0xC9, 0xD5, 0xD6}},  // ┌ ╔ ╒ ╓
      {'k', {0xBF, 0xBB, 0xB8, 0xB7}},  // ┐ ╗ ╕ ╖
      {'m', {0xC0, 0xC8, 0xD4, 0xD3}},  // └ ╚ ╘ ╙
      {'j', {0xD9, 0xBC, 0xBE, 0xBD}},  // ┘ ╝ ╛ ╜
      {'t', {0xC3, 0xCC, 0xC6, 0xC7}},  // ├ ╠ ╞ ╟
      {'u', {0xB4, 0xB9, 0xB5, 0xB6}},  // ┤ ╣ ╡ ╢
      {'v', {0xC1, 0xCA, 0xCF, 0xD0}},  // ┴ ╩ ╧ ╨
      {'w', {0xC2, 0xCB, 0xD1, 0xD2}},  // ┬ ╦ ╤ ╥
      {'n', {0xC5, 0xCE, 0xD7, 0xD8}},  // ┼ ╬ ╫ ╪
      {'a', {0xB0, 0xB1, 0xB2}},        // ░ ▒ ▓
      {'0', {0xDB}},                    // █
      {'`', {0x04}},                    // ♦
      {'f', {0xF8}},                    // °
      {'g', {0xF1}},                    // ±
      {'~', {0xF9, 0xFA}},              // ∙ ·
      {'y', {0xF3}},                    // ≤
      {'z', {0xF2}},                    // ≥
      {'{', {0xE3}},                    // π
      {'}', {0x9C}},                    // £
  };
  // Code 0 would otherwise match the zero that fills up the row for 'a' and come out as a shade.
  if (code == 0) return 0;
  for (const Symbol& s : kSymbols) {
    for (uint8_t c : s.codes) {
      if (c == code) return s.vt100;
    }
  }
  return 0;
}

// Code page 437 keeps its shades and box-drawing pieces together, from
// light shade 0xB0 to the corner 0xDA; the blocks from 0xDB on are neither.
bool shade_or_frame(uint8_t code) { return code >= 0xB0 && code <= 0xDA; }

char ascii_fallback(uint8_t code) {
  if (code >= 32 && code < 127) return static_cast<char>(code);
  if (code == 0 || code == 255) return ' ';
  if (code >= 0xB0 && code <= 0xB2) return '#';
  // The straight lines come before the range of frame pieces below, which contains 0xBA, 0xC4 and
  // 0xCD and would turn them into '+'.
  if (code == 0xB3 || code == 0xBA) return '|';
  if (code == 0xC4 || code == 0xCD) return '-';
  if (code >= 0xB4 && code <= 0xDA) return '+';
  if (code >= 0xDB && code <= 0xDF) return '#';
  return '?';
}

// Writes no terminating zero, so the caller must use the returned count.
int utf8_encode(char32_t ch, char out[4]) {
  if (ch < 0x80) {
    out[0] = static_cast<char>(ch);
    return 1;
  }
  if (ch < 0x800) {
    out[0] = static_cast<char>(0xC0 | (ch >> 6));
    out[1] = static_cast<char>(0x80 | (ch & 0x3F));
    return 2;
  }
  // For example, 0x2551 becomes 0xE2 0x95 0x91. The glyph tables hold 16-bit values, so a screen
  // code never needs more than these three bytes.
  if (ch < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (ch >> 12));
    out[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (ch & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (ch >> 18));
  out[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (ch & 0x3F));
  return 4;
}

}  // namespace posix::cp437
