// Everyday text work: centring, row clearing, trimming, file test, field editor.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"

namespace tk {

void CENTER(std::string_view text, int16_t row, uint8_t attr);  // column 41 - length / 2, page 0, fast
void CLEARLIN(int16_t row);                                     // columns 2 to 79 blanked in the colour of (row, 2)
void STRIP(core::Text& text);                                   // codes 32 and below removed from both ends
core::Text TRIMMED(std::string_view text);
void TRIMPAD(core::Text& text, int16_t flags, int16_t& trimmed_length);    // 1 start, 2 end, 3 both; padded back
void TRIMPADSP(core::Text& text, int16_t flags, int16_t& trimmed_length);  // as TRIMPAD, blanks only
void FILEXST(std::string_view name, core::Text& answer);        // "Y" when it opens for reading, else "N"
void INPSTR(core::Text& text, int16_t row, int16_t& col, int16_t max_length, uint8_t attr, int16_t& ending_key);
bool FieldAccepts(uint8_t c);                                   // a character INPSTR takes: codes 32 to 127
// As INPSTR, but each accepted character shows on the screen as echo (0: as
// itself), and the characters in refused are refused too, with the error
// beep as every other refused key.
void EditField(core::Text& text, int16_t row, int16_t& col, int16_t max_length, uint8_t attr, int16_t& ending_key,
               char echo, std::string_view refused = {});
// A field of a form: as EditField, but it starts holding text (cut to the
// field), Tab ends it too (ending key 9), and every ending keeps the text as
// it stands, so that the form can move on or come back to it. A full field
// of one character takes a typed character in place of its own.
void EditFormField(core::Text& text, int16_t row, int16_t col, int16_t max_length, uint8_t attr,
                   int16_t& ending_key, char echo);

}  // namespace tk
