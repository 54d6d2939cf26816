// Trimming: STRIP and its siblings, which pad a trimmed text back to its length.
#include "toolkit/helpers.h"

namespace tk {

namespace {

// The tests of what is trimmed, as types of their own: each trim_pad calls
// its test directly, never through a pointer.
struct Trimmable {
  bool operator()(char c) const { return static_cast<unsigned char>(c) <= 32; }
};
struct Blank {
  bool operator()(char c) const { return c == ' '; }
};

template <typename Pred>
void trim_pad(core::Text& text, int16_t flags, int16_t& trimmed_length, Pred trim) {
  std::size_t old_length = text.size();
  if (flags & 1) {
    std::size_t n = 0;
    while (n < text.size() && trim(text[n])) ++n;
    text.erase_front(n);
  }
  if (flags & 2)
    while (!text.empty() && trim(text[text.size() - 1])) text.pop_back();
  trimmed_length = static_cast<int16_t>(text.size());
  text.resize(old_length, ' ');
}

}  // namespace

void TRIMPAD(core::Text& text, int16_t flags, int16_t& trimmed_length) {
  trim_pad(text, flags, trimmed_length, Trimmable{});
}

void TRIMPADSP(core::Text& text, int16_t flags, int16_t& trimmed_length) {
  trim_pad(text, flags, trimmed_length, Blank{});
}

void STRIP(core::Text& text) {
  int16_t length = 0;
  TRIMPAD(text, 3, length);
  text.resize(static_cast<std::size_t>(length));
}

core::Text TRIMMED(std::string_view text) {
  core::Text copy(text);
  STRIP(copy);
  return copy;
}

}  // namespace tk
