/*
 * Cuts command lines in three ways: into plain words, into arguments by quote and backslash rules,
 * and into a first word with its remainder; each is one pass from left to right, and the
 * first-word cut returns views into the caller's text, which must outlive them.
 */
#include "command/words.h"

namespace cmd {

std::vector<std::string> split_words(std::string_view s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_blank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !is_blank(s[i])) ++i;
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

std::vector<std::string> split_arguments(std::string_view s) {
  constexpr char kQuote = '"';
  constexpr char kBackslash = '\\';
  std::vector<std::string> args;
  std::size_t i = 0;
  for (;;) {
    while (i < s.size() && is_blank(s[i])) ++i;
    if (i == s.size()) return args;
    std::string arg;
    bool quoted = false;
    while (i < s.size() && (quoted || !is_blank(s[i]))) {
      std::size_t slashes = 0;
      while (i + slashes < s.size() && s[i + slashes] == kBackslash) ++slashes;
      if (i + slashes < s.size() && s[i + slashes] == kQuote) {
        // Three backslashes and a quote give one backslash and a literal quote; two give one
        // backslash, and the quote opens or closes quoting.
        arg.append(slashes / 2, kBackslash);
        if (slashes % 2 == 1) arg += kQuote;
        else quoted = !quoted;
        i += slashes + 1;
      } else if (slashes > 0) {
        arg.append(slashes, kBackslash);
        i += slashes;
      } else {
        arg += s[i++];
      }
    }
    args.push_back(std::move(arg));
  }
}

CommandWord first_word(std::string_view line) {
  line = core::trim_start(line);
  std::size_t end = 0;
  while (end < line.size() && !is_blank(line[end])) ++end;
  CommandWord cw;
  cw.word = line.substr(0, end);
  // Just one separator is dropped, so further blanks stay at the front of rest.
  cw.rest = end < line.size() ? line.substr(end + 1) : std::string_view();
  return cw;
}

}  // namespace cmd
