/*
 * Builds the launcher's bytes from hex text in three steps that must run in order: join_pieces
 * validates and joins, fill_slots patches the header lines in as digits, and decode makes the
 * bytes.
 */
#include "setup/image.h"

#include <cstring>

namespace setup {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool join_pieces(std::span<const char* const> pieces, HexText& hex) {
  int used = 0;
  for (const char* piece : pieces) {
    if (piece == nullptr) return false;
    std::size_t n = std::strlen(piece);
    // Compares with the room left before anything is copied, so hex cannot overflow.
    if (n > static_cast<std::size_t>(kHexDigits - used)) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (digit_value(piece[i]) < 0) return false;
    std::memcpy(hex + used, piece, n);
    used += static_cast<int>(n);
  }
  return used == kHexDigits;
}

void fill_slots(HexText& hex, std::string_view header1, std::string_view header2) {
  char block[kSlotBlockLength];
  std::memset(block, ' ', sizeof block);
  block[0] = kLineSeparator;
  std::memcpy(block + 1, header1.data(), header1.size() < kSlotWidth ? header1.size() : kSlotWidth);
  block[1 + kSlotWidth + 1] = kLineSeparator;
  std::memcpy(block + 3 + kSlotWidth, header2.data(), header2.size() < kSlotWidth ? header2.size() : kSlotWidth);
  for (int k = 0; k < kSlotBlockLength; ++k) {
    uint8_t code = static_cast<uint8_t>(block[k]);
    // kSlotBlockDigit counts from 1, hence the -1. A "/" is code 2F, stored as '2' then 'F'.
    hex[kSlotBlockDigit - 1 + 2 * k] = kDigits[code >> 4];
    hex[kSlotBlockDigit + 2 * k] = kDigits[code & 15];
  }
}

// Needs digits already checked by join_pieces, since digit_value gives -1 for anything else.
void decode(const HexText& hex, ImageBytes& bytes) {
  for (int n = 0; n < kImageBytes; ++n)
    bytes[n] = static_cast<uint8_t>(digit_value(hex[2 * n]) * 16 + digit_value(hex[2 * n + 1]));
}

}  // namespace setup
