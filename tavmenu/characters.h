// The characters of a menu source, checked before the TOML library reads
// it: the library takes it for UTF-8 and, in Debian's toml++ 3.3.0, reaches
// undefined behaviour on some characters outside ASCII where TOML allows
// none (in a bare key, at the start of a line, inside a bare value) and on
// some it tests for blanks inside a multi-line string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavmenu {

// Where the source first breaks the rules and why: a byte sequence that is
// not UTF-8 (anywhere); a character outside ASCII outside a comment and a
// string (a quote inside a bare value such as a number starts no string);
// in a string, one right after a backslash, or the first after a
// line-ending backslash and the blanks and line ends it joins. A byte-order
// mark at the very start is allowed. Line and column count from 1; the
// column counts characters, not bytes.
struct CharacterProblem {
  std::size_t line = 0;
  std::size_t column = 0;
  std::string message;
};

bool FindCharacterProblem(std::string_view text, CharacterProblem& problem);  // false when there is none

}  // namespace tavmenu
