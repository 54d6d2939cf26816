// File name patterns of "del" and friends: "*" any run, "?" one character,
// without regard to letter case; "NAME.*" also takes NAME without a dot, so
// "*.*" means every file as on DOS.
#pragma once

#include <string_view>

namespace cmd {

bool has_wildcards(std::string_view name);                       // holds "*" or "?"
bool matches_pattern(std::string_view pattern, std::string_view name);

}  // namespace cmd
