/*
 * Builds the text of a template in one pass from left to right, taking values from Services and
 * ExpandState. Inserted values are not scanned again, so a "%" inside one stays as it is.
 */
#include "launcher/runtime/expand.h"

#include "core/format.h"
#include "launcher/runtime/environment.h"

namespace launcher {
namespace {

constexpr bool is_separator(char c) { return c == ' ' || c == '\t' || c == ','; }
constexpr bool ends_parameter(char c) { return c == ' ' || c == ',' || static_cast<unsigned char>(c) < 32; }

// Appends what fits of s; false once out is full.
bool copy(core::Text& out, std::string_view s) { return out.append(s) && out.size() < core::Text::kMax; }

}  // namespace

// Parameters count from 1, and a run of separators counts as one: in " a,,b" parameter 2 is "b".
std::string_view tail_parameter(std::string_view tail, unsigned n) {
  std::size_t i = 0;
  for (unsigned k = 1;; ++k) {
    while (i < tail.size() && is_separator(tail[i])) ++i;
    if (i == tail.size() || static_cast<unsigned char>(tail[i]) < 32) return {};
    std::size_t start = i;
    while (i < tail.size() && !ends_parameter(tail[i])) ++i;
    if (k == n) return tail.substr(start, i - start);
  }
}

void expand_text(std::string_view text, Services& services, const ExpandState& state, core::Text& out) {
  out.clear();
  std::size_t i = 0;
  while (i < text.size() && out.size() < core::Text::kMax) {
    char c = text[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i == text.size()) break;
    char next = text[i];
    if (next == '%') {
      ++i;
      out.push_back('%');
    } else if (next >= '0' && next <= '9') {
      ++i;
      // With a shift of 1, "%0" gives the first parameter and "%9" the tenth; only a sum of 0
      // gives the program path.
      unsigned n = static_cast<unsigned>(next - '0') + state.parameter_shift;
      if (!copy(out, n == 0 ? services.program_path() : tail_parameter(services.command_tail(), n))) break;
    } else if (next == '?') {
      ++i;
      core::append_decimal(out, state.exit_code);
    } else {
      // A name that is unknown or too long for the buffer is still consumed and gives nothing. A
      // "%" before a character no name can hold just vanishes: "5% off" becomes "5 off".
      core::Text name;
      bool too_long = false;
      while (i < text.size() && is_name_char(text[i])) too_long |= !name.push_back(core::upper(text[i++]));
      if (i < text.size() && text[i] == '%') ++i;
      std::string_view value;
      if (!too_long && find_variable(services, name.view(), value) && !copy(out, value)) break;
    }
  }
}

}  // namespace launcher
