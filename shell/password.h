// The password prompt of an entry, with masked input.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace shell {

// True when the entry has no password or the typed one matches in upper case.
bool CheckPassword(int16_t selection);

// " Invalid Password " on row 24 for up to 3 seconds, then the shade row.
void InvalidPassword();

// Reads up to max_length characters (codes 32 to 127), showing an asterisk for
// each. Ending: 0 Enter, 27 Esc (text empty), or an extended key's scan code (text empty).
void ReadMasked(int16_t row, int16_t col, int16_t max_length, uint8_t attr, core::Text& text, int16_t& ending);

}  // namespace shell
