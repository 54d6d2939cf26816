// Name patterns as DOS matches them: "*" any run of characters, "?" one
// character that is not the dot between a name and its extension, letters in
// any case. Where a name part (the name before its dot, or the extension)
// ends early, the "?" that remain in that part of the pattern match nothing,
// so "????????.???" takes every 8.3 name; and a dot followed by nothing but
// "?" and "*" at the end of the pattern also takes a name without a dot, so
// "*.*" means every file. Unlike DOS, a "*" is not the end of its part: the
// characters after it still count, and a "*" runs over a dot, so "*" alone
// also means every file.
#pragma once

#include <string_view>

namespace host {

bool has_wildcards(std::string_view name);                         // holds "*" or "?"
bool wildcard_match(std::string_view pattern, std::string_view name);
// True when the pattern takes every 8.3 name (1 to 8 characters, a dot and
// 0 to 3 more): "*", "*.*", "????????.???", "*.?*" and the like.
bool matches_every_name(std::string_view pattern);

}  // namespace host
