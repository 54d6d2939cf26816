/*
 * Compares names with patterns in two steps: match_here applies the pattern as written, and
 * matches_pattern then gives names without a dot a second chance.
 */
#include "command/wildcard.h"

namespace cmd {

bool has_wildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

static char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

static bool match_here(std::string_view p, std::string_view n) {
  while (!p.empty()) {
    if (p.front() == '*') {
      p.remove_prefix(1);
      // The star tries every tail of the name, the empty one included, so "*" also matches an
      // empty name.
      for (std::size_t skip = 0; skip <= n.size(); ++skip)
        if (match_here(p, n.substr(skip))) return true;
      return false;
    }
    if (n.empty()) return false;
    if (p.front() != '?' && fold(p.front()) != fold(n.front())) return false;
    p.remove_prefix(1);
    n.remove_prefix(1);
  }
  return n.empty();
}

bool matches_pattern(std::string_view pattern, std::string_view name) {
  if (match_here(pattern, name)) return true;
  // "README.*" fails on "README" at the dot, then matches as "README".
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
    return match_here(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

}  // namespace cmd
