// Small helpers on characters and texts that every layer shares: letter
// case of 7-bit letters, blanks, trimming and case-blind comparison.
// Header-only and constexpr, so that the freestanding programs use them too.
#pragma once

#include <cstddef>
#include <string_view>

namespace core {

// Upper-case form of one 7-bit letter; every other byte unchanged.
constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Lower-case form of one 7-bit letter; every other byte unchanged.
constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// A blank or a tab: what separates the words of a command or settings line.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A character of code 32 and below: blanks, tabs, line ends and other
// control characters.
constexpr bool is_space_or_control(char c) { return static_cast<unsigned char>(c) <= ' '; }

// s without the characters at its start (end, both ends) for which drop
// is true; blanks and tabs unless drop is given.
template <class Drop = bool (*)(char)>
constexpr std::string_view trim_start(std::string_view s, Drop drop = is_blank) {
  while (!s.empty() && drop(s.front())) s.remove_prefix(1);
  return s;
}
template <class Drop = bool (*)(char)>
constexpr std::string_view trim_end(std::string_view s, Drop drop = is_blank) {
  while (!s.empty() && drop(s.back())) s.remove_suffix(1);
  return s;
}
template <class Drop = bool (*)(char)>
constexpr std::string_view trim(std::string_view s, Drop drop = is_blank) {
  return trim_end(trim_start(s, drop), drop);
}

// a and b are equal without regard to the case of 7-bit letters.
constexpr bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

// A copy of s in a hosted string type with its 7-bit letters in upper case.
template <class String>
String upper_copy(std::string_view s) {
  String out(s);
  for (char& c : out) c = upper(c);
  return out;
}

}  // namespace core
