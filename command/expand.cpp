/*
 * Expands a line in one pass from left to right. Replacement text goes straight to the output and
 * is not scanned again, so a percent sign inside a value stays literal.
 */
#include "command/expand.h"

#include <cstdlib>

#include "command/words.h"

namespace cmd {

bool environment_lookup(std::string_view name, std::string& value) {
  std::string upper = upper_text(name);
  const char* found = std::getenv(upper.c_str());
  // The second try is skipped when the name was already in capitals, as it would repeat the first.
  if ((found == nullptr || *found == '\0') && upper != name) found = std::getenv(std::string(name).c_str());
  if (found == nullptr || *found == '\0') return false;
  value = found;
  return true;
}

std::string expand_line(std::string_view line, const std::vector<std::string>* params, const Lookup& lookup) {
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c != '%' || i + 1 >= line.size()) {
      out += c;
      ++i;
      continue;
    }
    char next = line[i + 1];
    if (next == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // Digits are taken before names, so %1X% gives the first argument followed by X and a percent
    // sign.
    if (next >= '0' && next <= '9') {
      if (params == nullptr) {
        out += line.substr(i, 2);
      } else {
        std::size_t n = static_cast<std::size_t>(next - '0');
        if (n < params->size()) out += (*params)[n];
      }
      i += 2;
      continue;
    }
    std::size_t end = i + 1;
    while (end < line.size() && line[end] != '%' && !is_blank(line[end])) ++end;
    // A blank or the line's end stops the name: in "50% off" the sign is kept and scanning goes on
    // behind it.
    if (end >= line.size() || line[end] != '%') {
      out += '%';
      ++i;
      continue;
    }
    std::string value;
    if (lookup(line.substr(i + 1, end - i - 1), value)) out += value;
    i = end + 1;
  }
  return out;
}

}  // namespace cmd
