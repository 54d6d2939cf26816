// Keyboard and mouse, never waiting: key codes, key texts, pointer and presses.
#pragma once

#include <cstdint>

#include "core/text.h"
#include "platform/pc.h"

namespace tk {

void CHECKKEY(int16_t mouse_present, int16_t& ascii, int16_t& scan, int16_t& left, int16_t& right);  // presses untouched without a mouse
void READKEY(int16_t& ascii, int16_t& scan);  // 0 and 0 when no keystroke waits
core::Text KEYTEXT();                         // "", one character, or 0 + scan code
core::Text KeyText(pc::KeyStroke key);        // the key text of one keystroke, as KEYTEXT gives it
void KEYFLUSH();                              // drops every waiting keystroke
void MOUSEINIT(int16_t& buttons);             // 0: no mouse
void MOUSESHOW();
void MOUSEHIDE();
void MOUSEPOS(int16_t& x, int16_t& y);        // driver units, 8 per cell
void MOUSEPRESS(int16_t& left, int16_t& right);  // presses since the last call, both reset

}  // namespace tk
