// The two header lines of the menu screen, cut out of the command tail.
#pragma once

#include <string_view>

#include "core/text.h"

namespace menu {

inline constexpr std::string_view kDefaultHeader1 = " Tavlo Desk ";
inline constexpr std::string_view kDefaultHeader2 = "Copyright (c) 2026 Tavlo Developers";

// Header lines from a tail of the form " /" + line 1 + " /" + line 2.
void HeaderLines(std::string_view tail, core::Text& line1, core::Text& line2);

}  // namespace menu
