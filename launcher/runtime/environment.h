// Looking up variables in the launcher's environment.
#pragma once

#include <string_view>

#include "launcher/runtime/services.h"

namespace launcher {

// True for the characters a variable name is made of: letters, digits, "$", "_".
constexpr bool is_name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '$' || c == '_';
}

// Finds the entry whose name equals name exactly and gives its value with
// leading control characters skipped; false when there is none or the
// value is empty.
bool find_variable(Services& services, std::string_view name, std::string_view& value);

}  // namespace launcher
