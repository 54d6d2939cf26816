/*
 * Turns terminal input into PC BIOS keystrokes of a character and a scan code. A plain byte goes
 * through plain_key, and alt_key can turn that result into its Alt form; cursor and function keys
 * are looked up by named_key instead. A character of 0 leaves the scan code to tell the key.
 */
#include "platform/posix/pc_keys.h"

namespace posix {
namespace {

namespace key = pc::key;
namespace scan = pc::scan;

bool is_letter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// Byte 3 (Ctrl-C) is below 32, so it keeps 3 as its character and takes the scan code of 'C' (3 +
// 64 = 67).
pc::KeyStroke plain_key(uint8_t byte) {
  switch (byte) {
    case 0x00: return {0, scan::kCtrlAt};  // Ctrl-Space or Ctrl-@
    case 0x08:
    case 0x7F: return {key::kBackspace, scan::kBackspace};  // whichever byte the terminal sends for it
    case key::kTab: return {key::kTab, scan::kTab};
    case key::kEnter: return {key::kEnter, scan::kEnter};
    case key::kEsc: return {0, 0};
    default: break;
  }
  // Ctrl with a key types the code of the key's character less 64 ('@' to '_').
  if (byte < ' ') return {byte, scan::OfChar(static_cast<uint8_t>(byte + '@'))};
  if (byte <= '~') return {byte, scan::OfChar(byte)};
  return {0, 0};
}

pc::KeyStroke alt_key(pc::KeyStroke plain) {
  uint8_t c = plain.ascii;
  if (is_letter(c)) return {0, scan::OfChar(c)};
  if (c >= '0' && c <= '9') return {0, scan::AltDigit(static_cast<char>(c))};
  switch (c) {
    case '-': return {0, scan::kAltMinus};
    case '=': return {0, scan::kAltEquals};
    case key::kBackspace: return {0, scan::kAltBackspace};
    case key::kTab: return {0, scan::kAltTab};
    case key::kEnter: return {0, scan::kAltEnter};
    // Esc arrives here by way of kEscKey, since plain_key answers {0, 0} for that byte.
    case key::kEsc: return {0, scan::kAltEsc};
    case '[': case ']': case ';': case '\'': case '`': case '\\': case ',': case '.': case '/':
      return {0, scan::OfChar(c)};
    default: return plain;
  }
}

pc::KeyStroke named_key(NamedKey key, uint8_t modifiers) {
  const scan::NamedKeyCodes& codes = scan::CodesOf(key);
  // Alt wins over Ctrl, and Ctrl over Shift: modifiers 6 gives the Alt code.
  if (modifiers & kAlt) return {0, codes.alt};
  if (modifiers & kCtrl) return {0, codes.ctrl};
  // A Shift code of 0 falls through to the plain one.
  if ((modifiers & kShift) && codes.shift != 0) return {0, codes.shift};
  return {0, codes.plain};
}

}  // namespace posix
