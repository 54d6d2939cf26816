// Code page 437 and Unicode: the glyph of every screen character code and the
// way back for characters typed on the host keyboard.
#pragma once

#include <cstdint>

namespace posix::cp437 {

char32_t glyph(uint8_t code);                  // the Unicode character that shows the code (0 a blank, 255 a no-break space)
bool from_unicode(char32_t ch, uint8_t& code); // the code whose glyph is ch; false when code page 437 has none
char line_drawing(uint8_t code);               // the VT100 line-drawing symbol that stands in for the code on terminals without Unicode ('q' a line across, 'a' a shade); 0 when none
char ascii_fallback(uint8_t code);             // a plain ASCII stand-in for terminals without Unicode
bool shade_or_frame(uint8_t code);             // a shade (░ ▒ ▓) or a piece of a frame line (─ ║ ╔ ┼ ...)
int utf8_encode(char32_t ch, char out[4]);     // the UTF-8 bytes of ch; their count

}  // namespace posix::cp437
