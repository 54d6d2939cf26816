// The launcher program held as hexadecimal text, its header slots filled
// with the two header lines, turned back into the bytes of TAVLOOP.COM.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "launcher/steps.h"

namespace setup {

constexpr int kImageBytes = launcher::kImageSize;
constexpr int kHexDigits = 2 * kImageBytes;                        // 205 pieces of 32 digits and one of 30
constexpr int kSlotWidth = launcher::kSlotWidth;                   // each header line, padded with blanks
constexpr int kSlotBlockLength = launcher::kSlotBlockSize;         // "/" + slot 1 + " /" + slot 2
constexpr int kSlotBlockDigit = 2 * launcher::kSlotBlockOffset + 1;  // first digit of the slot block, counted from 1
constexpr char kLineSeparator = '/';  // in front of each header line in the shell's command tail, which is cut there
constexpr std::string_view kLineSeparatorText{&kLineSeparator, 1};

using HexText = char[kHexDigits];
using ImageBytes = uint8_t[kImageBytes];

// Joins the pieces in order into hex; false when they do not make exactly
// 6,590 hexadecimal digits.
bool join_pieces(std::span<const char* const> pieces, HexText& hex);
// Replaces the slot block digit pair by digit pair with "/" + header1 + " /"
// + header2, each header line filled with blanks to 50 characters (a longer
// one is cut at 50).
void fill_slots(HexText& hex, std::string_view header1, std::string_view header2);
// Each pair of digits, high digit first, as one byte.
void decode(const HexText& hex, ImageBytes& bytes);

}  // namespace setup
