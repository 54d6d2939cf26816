// DOS name patterns, matched by dynamic programming over the pattern and the
// name: linear in each, never exponential however many stars the pattern holds.
#include "platform/host/wildcard.h"

#include <vector>

#include "core/chars.h"

namespace host {
namespace {

constexpr char kAny = '*';
constexpr char kOne = '?';
constexpr char kDot = '.';
constexpr std::size_t kNameWidth = 8;       // characters of an 8.3 name before its dot
constexpr std::size_t kExtensionWidth = 3;  // and after it

using core::lower;

bool only_wildcards(std::string_view s) { return s.find_first_not_of("*?") == std::string_view::npos; }

// The pattern from p on to the end of its part holds only "?" and "*".
bool part_rest_wild(std::string_view pattern, std::size_t p) {
  std::size_t end = pattern.find(kDot, p);
  return only_wildcards(pattern.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p));
}

// A part of a pattern that takes every part of up to width characters.
bool part_takes_all(std::string_view part, std::size_t width) {
  return only_wildcards(part) && (part.find(kAny) != std::string_view::npos || part.size() >= width);
}

}  // namespace

bool has_wildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool wildcard_match(std::string_view pattern, std::string_view name) {
  const std::size_t np = pattern.size(), nn = name.size();
  const bool dotless = name.find(kDot) == std::string_view::npos;
  // fits[p][n]: the pattern from p on matches the name from n on.
  std::vector<std::vector<bool>> fits(np + 1, std::vector<bool>(nn + 1, false));
  fits[np][nn] = true;
  for (std::size_t p = np; p-- > 0;) {
    const char c = pattern[p];
    for (std::size_t n = nn + 1; n-- > 0;) {
      const bool more = n < nn;
      const bool part_ended = !more || name[n] == kDot;
      bool ok;
      if (c == kAny) {
        ok = fits[p + 1][n] || (more && fits[p][n + 1]);
      } else if (c == kOne) {
        ok = (more && name[n] != kDot && fits[p + 1][n + 1]) ||
             (part_ended && part_rest_wild(pattern, p + 1) && fits[p + 1][n]);
      } else if (c == kDot) {
        ok = (more && name[n] == kDot && fits[p + 1][n + 1]) || (!more && dotless && only_wildcards(pattern.substr(p + 1)));
      } else {
        ok = more && lower(c) == lower(name[n]) && fits[p + 1][n + 1];
      }
      fits[p][n] = ok;
    }
  }
  return fits[0][0];
}

bool matches_every_name(std::string_view pattern) {
  std::size_t dot = pattern.rfind(kDot);
  if (dot == std::string_view::npos) return only_wildcards(pattern) && pattern.find(kAny) != std::string_view::npos;
  return part_takes_all(pattern.substr(0, dot), kNameWidth) && part_takes_all(pattern.substr(dot + 1), kExtensionWidth);
}

}  // namespace host
