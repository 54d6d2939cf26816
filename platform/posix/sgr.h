// Attribute changes as one Select Graphic Rendition sequence: the terminal's
// own codes (from its terminfo description) joined into ESC [ a;b;c m, and
// only the codes that differ from what is in force.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/cell_style.h"

namespace posix::sgr {

// The parameters of one capability of the form ESC [ params m ("" for ESC [ m);
// nothing when it has another form.
std::optional<std::string> parameters(std::string_view capability);

// The parameters of each attribute the backend sets; usable only when every
// capability the terminal has for them is of the ESC [ params m form.
struct Codes {
  bool usable = false;
  std::string reset;                // "0" for ESC [ m
  std::array<std::string, 16> fg;   // empty for a colour the terminal lacks
  std::array<std::string, 8> bg;
  std::string bold, blink, reverse, underline;
};

// Codes from the capabilities as terminfo gives them; reset is sgr0 without
// the character-set designation some terminals put in it (rmacs), since the
// set is no attribute and is switched on its own.
Codes codes_of(std::string_view sgr0, std::string_view rmacs, const std::array<std::string, 16>& fg,
               const std::array<std::string, 8>& bg, std::string_view bold, std::string_view blink,
               std::string_view reverse, std::string_view underline);

// The one sequence that changes from (nothing: not known) to to; "" when
// nothing changes. An attribute that goes off, or a colour that goes back to
// the terminal's default, starts it with the reset.
std::string change(const Codes& codes, const CellStyle* from, const CellStyle& to);

}  // namespace posix::sgr
