// The PC keyboard BIOS codes of the keys a terminal can send: characters,
// control keys, cursor and function keys, and their Alt, Ctrl and Shift forms.
#pragma once

#include <cstdint>

#include "platform/keys.h"
#include "platform/pc.h"

namespace posix {

using pc::scan::NamedKey;

enum Modifier : uint8_t { kShift = 1, kAlt = 2, kCtrl = 4 };

constexpr pc::KeyStroke kEscKey{pc::key::kEsc, pc::scan::kEsc};

pc::KeyStroke plain_key(uint8_t byte);                   // the keystroke of one byte below 128 other than Esc; {0, 0} for none
pc::KeyStroke alt_key(pc::KeyStroke plain);              // Alt held with the key: its PC Alt code, or the key itself when the PC has none
pc::KeyStroke named_key(NamedKey key, uint8_t modifiers);  // cursor and function keys with Modifier bits

}  // namespace posix
