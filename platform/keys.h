// The keys of the PC keyboard as its BIOS reports them: the ASCII code and
// the scan code of every keystroke. This is the one table of those codes,
// by name: the backends make keystrokes from it, the toolkit names keys
// with it, and tavkeys reads the keys' names out of it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/chars.h"

namespace pc {

// ASCII codes of the keys that type a control character, and the space.
namespace key {
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kSpace = 32;
}  // namespace key

namespace scan {

// The scan codes of the control keys' own keys, which come with their ASCII
// codes. With ASCII 0, Esc's, Backspace's and Enter's are those keys with
// Alt, and Tab's is Shift-Tab.
constexpr uint8_t kEsc = 1;
constexpr uint8_t kBackspace = 14;
constexpr uint8_t kTab = 15;
constexpr uint8_t kEnter = 28;

// Extended codes, read when the ASCII code is 0.
constexpr uint8_t kCtrlAt = 3;  // Ctrl-@, also Ctrl-Space
constexpr uint8_t kShiftTab = kTab;
constexpr uint8_t kAltEsc = kEsc;
constexpr uint8_t kAltBackspace = kBackspace;
constexpr uint8_t kAltEnter = kEnter;
constexpr uint8_t kAltMinus = 130;
constexpr uint8_t kAltEquals = 131;
constexpr uint8_t kAltTab = 165;

// The cursor and function keys a terminal sends by name.
enum class NamedKey : uint8_t { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };

// The codes of a cursor or function key alone and with Shift, Ctrl or Alt
// (0 where the PC has none), and the key's name.
struct NamedKeyCodes {
  std::string_view name;
  uint8_t plain, shift, ctrl, alt;
};

// By NamedKey.
constexpr NamedKeyCodes kNamedKeys[] = {
    {"Up", 72, 0, 141, 152},    {"Down", 80, 0, 145, 160}, {"Left", 75, 0, 115, 155},  {"Right", 77, 0, 116, 157},
    {"Home", 71, 0, 119, 151},  {"End", 79, 0, 117, 159},  {"PgUp", 73, 0, 132, 153},  {"PgDn", 81, 0, 118, 161},
    {"Ins", 82, 0, 146, 162},   {"Del", 83, 0, 147, 163},
    {"F1", 59, 84, 94, 104},    {"F2", 60, 85, 95, 105},   {"F3", 61, 86, 96, 106},    {"F4", 62, 87, 97, 107},
    {"F5", 63, 88, 98, 108},    {"F6", 64, 89, 99, 109},   {"F7", 65, 90, 100, 110},   {"F8", 66, 91, 101, 111},
    {"F9", 67, 92, 102, 112},   {"F10", 68, 93, 103, 113}, {"F11", 133, 135, 137, 139}, {"F12", 134, 136, 138, 140},
};
static_assert(sizeof kNamedKeys / sizeof kNamedKeys[0] == static_cast<int>(NamedKey::F12) + 1, "one row per NamedKey");

constexpr const NamedKeyCodes& CodesOf(NamedKey key) { return kNamedKeys[static_cast<int>(key)]; }

constexpr uint8_t kUp = CodesOf(NamedKey::Up).plain;
constexpr uint8_t kDown = CodesOf(NamedKey::Down).plain;
constexpr uint8_t kLeft = CodesOf(NamedKey::Left).plain;
constexpr uint8_t kRight = CodesOf(NamedKey::Right).plain;
constexpr uint8_t kHome = CodesOf(NamedKey::Home).plain;
constexpr uint8_t kEnd = CodesOf(NamedKey::End).plain;
constexpr uint8_t kPgUp = CodesOf(NamedKey::PgUp).plain;
constexpr uint8_t kPgDn = CodesOf(NamedKey::PgDn).plain;
constexpr uint8_t kIns = CodesOf(NamedKey::Ins).plain;
constexpr uint8_t kDel = CodesOf(NamedKey::Del).plain;
constexpr uint8_t kCtrlUp = CodesOf(NamedKey::Up).ctrl;
constexpr uint8_t kCtrlDown = CodesOf(NamedKey::Down).ctrl;
constexpr uint8_t kAltUp = CodesOf(NamedKey::Up).alt;
constexpr uint8_t kAltDown = CodesOf(NamedKey::Down).alt;

// Function key n (1 to 12).
constexpr uint8_t F(int n) { return kNamedKeys[static_cast<int>(NamedKey::F1) + n - 1].plain; }

// The scan codes of the printable characters 32 to 126 on the US layout; a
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

// The scan code of the US-layout key that types the printable character
// ch; 0 for any other byte.
constexpr uint8_t OfChar(uint8_t ch) { return ch >= 32 && ch <= 126 ? kCharScan[ch - 32] : 0; }

// The scan code of a letter's key, in either case; 0 for anything else. It
// comes with the letter's ASCII code when the letter is typed, and alone
// (ASCII 0) for Alt with the letter.
constexpr uint8_t LetterKey(char letter) {
  const char upper = core::upper(letter);
  return upper >= 'A' && upper <= 'Z' ? OfChar(static_cast<uint8_t>(upper)) : 0;
}
constexpr uint8_t Alt(char letter) { return LetterKey(letter); }  // Alt with a letter

// Alt with a digit of the top row: Alt-1 to Alt-9, then Alt-0.
constexpr uint8_t kAltOne = 120;
constexpr uint8_t AltDigit(char digit) { return static_cast<uint8_t>(digit == '0' ? kAltOne + 9 : kAltOne + (digit - '1')); }

}  // namespace scan

}  // namespace pc
