// The PC keyboard BIOS codes of the keys a terminal can send: characters,
// control keys, cursor and function keys, and their Alt, Ctrl and Shift forms.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace posix {

enum class NamedKey : uint8_t { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };

enum Modifier : uint8_t { kShift = 1, kAlt = 2, kCtrl = 4 };

constexpr pc::KeyStroke kEscKey{27, 1};

uint8_t scan_of_char(uint8_t ch);                        // scan code of the US-layout key that types ch (0 when none)
pc::KeyStroke plain_key(uint8_t byte);                   // the keystroke of one byte below 128 other than Esc; {0, 0} for none
pc::KeyStroke alt_key(pc::KeyStroke plain);              // Alt held with the key: its PC Alt code, or the key itself when the PC has none
pc::KeyStroke named_key(NamedKey key, uint8_t modifiers);  // cursor and function keys with Modifier bits

}  // namespace posix
