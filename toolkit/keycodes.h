// The keys of the PC keyboard by name: the ASCII codes of the control keys
// and the scan codes of their keys and of the letters' keys, and the
// keyboard BIOS scan codes that come with ASCII 0 for the extended keys
// (cursor keys, function keys, Alt combinations). Every program above
// the seam names keys with these and nothing else.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace tk {

// ASCII codes of the keys that type a control character.
namespace key {
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
}  // namespace key

namespace scan {

// The scan codes of the control keys' own keys, which come with their ASCII
// codes. With ASCII 0, Esc's, Backspace's and Enter's are those keys with
// Alt, and Tab's is Shift-Tab.
constexpr uint8_t kEsc = 1;
constexpr uint8_t kBackspace = 14;
constexpr uint8_t kTab = 15;
constexpr uint8_t kEnter = 28;

// Scan codes of the extended keys, read when the ASCII code is 0.
constexpr uint8_t kShiftTab = kTab;
constexpr uint8_t kHome = 71;
constexpr uint8_t kUp = 72;
constexpr uint8_t kPgUp = 73;
constexpr uint8_t kLeft = 75;
constexpr uint8_t kRight = 77;
constexpr uint8_t kEnd = 79;
constexpr uint8_t kDown = 80;
constexpr uint8_t kPgDn = 81;
constexpr uint8_t kIns = 82;
constexpr uint8_t kDel = 83;
constexpr uint8_t kCtrlUp = 141;
constexpr uint8_t kCtrlDown = 145;
constexpr uint8_t kAltUp = 152;
constexpr uint8_t kAltDown = 160;

// F1 to F10 are 59 to 68; F11 and F12 came later and have 133 and 134.
constexpr uint8_t F(int n) { return static_cast<uint8_t>(n <= 10 ? 58 + n : 122 + n); }

// The scan code of a letter's key (US layout), in either case; 0 for
// anything else. It comes with the letter's ASCII code when the letter is
// typed, and alone (ASCII 0) for Alt with the letter.
constexpr uint8_t LetterKey(char letter) {
  constexpr uint8_t kLetterKeys[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  const char upper = core::upper(letter);
  return upper >= 'A' && upper <= 'Z' ? kLetterKeys[upper - 'A'] : 0;
}
constexpr uint8_t Alt(char letter) { return LetterKey(letter); }  // Alt with a letter

}  // namespace scan

}  // namespace tk
