// The launcher image the installer holds: the hex pieces generated from the
// nasm output at build time, checked to make the whole image.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "setup/image.h"
#include "tavloop_hex.h"

namespace setup {

constexpr std::size_t held_digits() {
  std::size_t total = 0;
  for (const char* piece : launcher_image::kPieces) total += std::string_view(piece).size();
  return total;
}
static_assert(launcher_image::kPieceCount == 206, "the launcher image is held as 206 pieces");
static_assert(held_digits() == kHexDigits, "the held launcher image must be the whole image");

inline std::span<const char* const> held_pieces() { return std::span<const char* const>(launcher_image::kPieces); }

}  // namespace setup
