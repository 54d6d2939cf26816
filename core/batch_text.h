// The characters that the command interpreter takes as its own anywhere in
// a line of a launch batch: input and output redirection, a pipe, and the
// % around a variable's name. An echo line cannot escape them, so a text
// that is written into one (an entry's text in its loading line, the header
// lines on the editor's command line) must not hold them.
#pragma once

#include <string_view>

namespace core {

inline constexpr std::string_view kBatchCharacters = "<>|%";

constexpr bool HoldsBatchCharacters(std::string_view text) {
  return text.find_first_of(kBatchCharacters) != std::string_view::npos;
}

}  // namespace core
