// The command-tail header split on any tail: two trimmed lines, taken from
// the tail itself, or both defaults.
#include <cstdlib>
#include <string_view>

#include "core/text.h"
#include "menu/headerlines.h"

namespace {

// An empty line passes before front() and back() are reached; the casts keep bytes of 128 and up
// from comparing as negative.
bool Trimmed(std::string_view line) {
  return line.empty() || (static_cast<unsigned char>(line.front()) > 32 && static_cast<unsigned char>(line.back()) > 32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view tail(reinterpret_cast<const char*>(data), size);
  // Preset so that a line left unwritten matches neither its default nor, as a rule, the tail.
  core::Text line1("junk"), line2("junk");
  menu::HeaderLines(tail, line1, line2);
  if (line1.empty()) std::abort();
  bool defaults = line1 == menu::kDefaultHeader1 && line2 == menu::kDefaultHeader2;
  if (defaults) return 0;
  if (!Trimmed(line1.view()) || !Trimmed(line2.view())) std::abort();
  std::size_t slash = tail.find('/');
  if (slash == std::string_view::npos) std::abort();
  // Text before the first slash does not count: with the tail "ab/cd", a line "ab" aborts.
  if (tail.find(line1.view(), slash + 1) == std::string_view::npos) std::abort();
  if (!line2.empty() && tail.find(line2.view(), slash + 1) == std::string_view::npos) std::abort();
  return 0;
}
