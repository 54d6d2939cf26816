// Name patterns of find_first: "*" any run of characters, "?" exactly one.
#pragma once

#include <string_view>

namespace dos_names::detail {

bool wildcard_match(std::string_view pattern, std::string_view name);  // letter case ignored

}  // namespace dos_names::detail
