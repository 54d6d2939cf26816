// Code page 437 characters as the Unicode glyphs a terminal shows.
#pragma once

#include <cstdint>
#include <string_view>

namespace launcher_host {

// The UTF-8 bytes of the glyph of a code page 437 character (codes 1 to 31
// as their symbols, 127 as the house, 0 as a blank); buffer holds 3 bytes.
std::string_view cp437_glyph(uint8_t code, char (&buffer)[3]);

}  // namespace launcher_host
