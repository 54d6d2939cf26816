#include "platform/posix/pc_keys.h"

namespace posix {
namespace {

// Scan codes of the printable characters 32 to 126 on the US layout; a
// shifted character shares the code of its key.
constexpr uint8_t kCharScan[95] = {
    57, 2,  40, 4,  5,  6,  8,  40, 10, 11, 9,  13, 51, 12, 52, 53,  // space ! " # $ % & ' ( ) * + , - . /
    11, 2,  3,  4,  5,  6,  7,  8,  9,  10,                          // 0 to 9
    39, 39, 51, 13, 52, 53, 3,                                       // : ; < = > ? @
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,              // A to M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,              // N to Z
    26, 43, 27, 7,  12, 41,                                          // [ \ ] ^ _ `
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,              // a to m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,              // n to z
    26, 43, 27, 41,                                                  // { | } ~
};

struct NamedCodes {
  uint8_t plain, ctrl, alt;
};

// Extended codes of the cursor and function keys: alone, with Ctrl, with Alt.
constexpr NamedCodes kNamed[] = {
    {72, 141, 152}, {80, 145, 160}, {75, 115, 155}, {77, 116, 157},  // Up Down Left Right
    {71, 119, 151}, {79, 117, 159}, {73, 132, 153}, {81, 118, 161},  // Home End PgUp PgDn
    {82, 146, 162}, {83, 147, 163},                                  // Ins Del
    {59, 94, 104},  {60, 95, 105},  {61, 96, 106},  {62, 97, 107},   // F1 to F4
    {63, 98, 108},  {64, 99, 109},  {65, 100, 110}, {66, 101, 111},  // F5 to F8
    {67, 102, 112}, {68, 103, 113}, {133, 137, 139}, {134, 138, 140},  // F9 F10 F11 F12
};

bool is_letter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

uint8_t scan_of_char(uint8_t ch) {
  if (ch < 32 || ch > 126) return 0;
  return kCharScan[ch - 32];
}

pc::KeyStroke plain_key(uint8_t byte) {
  switch (byte) {
    case 0x00: return {0, 3};       // Ctrl-Space or Ctrl-@
    case 0x08:
    case 0x7F: return {8, 14};      // Backspace, whichever byte the terminal sends for it
    case 0x09: return {9, 15};
    case 0x0D: return {13, 28};
    case 0x1C: return {0x1C, 43};   // Ctrl-backslash
    case 0x1D: return {0x1D, 27};   // Ctrl-]
    case 0x1E: return {0x1E, 7};    // Ctrl-^
    case 0x1F: return {0x1F, 12};   // Ctrl-_
    default: break;
  }
  if (byte >= 1 && byte <= 26) return {byte, scan_of_char(static_cast<uint8_t>('a' + byte - 1))};
  if (byte >= 32 && byte <= 126) return {byte, scan_of_char(byte)};
  return {0, 0};
}

pc::KeyStroke alt_key(pc::KeyStroke plain) {
  uint8_t c = plain.ascii;
  if (is_letter(c)) return {0, scan_of_char(c)};
  if (c >= '1' && c <= '9') return {0, static_cast<uint8_t>(120 + c - '1')};
  switch (c) {
    case '0': return {0, 129};
    case '-': return {0, 130};
    case '=': return {0, 131};
    case 8: return {0, 14};
    case 9: return {0, 165};
    case 13: return {0, 28};
    case 27: return {0, 1};
    case '[': case ']': case ';': case '\'': case '`': case '\\': case ',': case '.': case '/':
      return {0, scan_of_char(c)};
    default: return plain;
  }
}

pc::KeyStroke named_key(NamedKey key, uint8_t modifiers) {
  const NamedCodes& codes = kNamed[static_cast<int>(key)];
  if (modifiers & kAlt) return {0, codes.alt};
  if (modifiers & kCtrl) return {0, codes.ctrl};
  if ((modifiers & kShift) && key >= NamedKey::F1) {
    if (key >= NamedKey::F11) return {0, static_cast<uint8_t>(codes.plain + 2)};  // Shift-F11 135, Shift-F12 136
    return {0, static_cast<uint8_t>(codes.plain + 25)};                          // Shift-F1 84 to Shift-F10 93
  }
  return {0, codes.plain};
}

}  // namespace posix
