// Small text tools of the command interpreter: trimming, word splitting and
// letter-case-blind comparison of command lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/chars.h"

namespace cmd {

using core::is_blank;  // blank or tab: the separators of a command line
using core::trim;      // blanks and tabs removed from both ends
using core::trim_end;  // blanks and tabs removed from the end
std::vector<std::string> split_words(std::string_view s);  // words between blanks and tabs, empty words dropped

// The arguments of a program's command line, split as the C run-time
// start-up code of DOS programs did: blanks and tabs separate; between
// double quotes they belong to the argument, and the quotes themselves are
// dropped ("" is an empty argument); backslashes count only in front of a
// double quote, where each pair gives one backslash and an odd one left over
// makes the quote an ordinary character (\" gives "). A quote left open
// runs to the end of the line.
std::vector<std::string> split_arguments(std::string_view s);
// Equal without regard to letter case.
inline bool same_text(std::string_view a, std::string_view b) { return core::same_letters(a, b); }
// 7-bit letters in capitals.
inline std::string upper_text(std::string_view s) { return core::upper_copy<std::string>(s); }

// A command line cut into its first word and what follows it.
struct CommandWord {
  std::string_view word;  // up to the first blank or tab
  std::string_view rest;  // everything after that separator, untouched
};
CommandWord first_word(std::string_view line);          // leading blanks skipped first

}  // namespace cmd
