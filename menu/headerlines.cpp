// Header lines: the text between the first two "/" and the text after the
// second, each trimmed; the defaults for a blank tail or an empty line 1.
#include "menu/headerlines.h"

#include "toolkit/helpers.h"

namespace menu {

// A tail with a single "/" gives header line 1 from the text after it and an
// empty header line 2; a tail without any "/" gives the defaults. Either way
// an empty header line 1 brings in both defaults, as for a blank tail.
void HeaderLines(std::string_view tail, core::Text& line1, core::Text& line2) {
  line1.clear();
  line2.clear();
  std::size_t p1 = tail.find('/');
  if (p1 != std::string_view::npos) {
    std::size_t p2 = tail.find('/', p1 + 1);
    if (p2 == std::string_view::npos) {
      line1.assign(tail.substr(p1 + 1));
    } else {
      line1.assign(tail.substr(p1 + 1, p2 - p1 - 1));
      line2.assign(tail.substr(p2 + 1));
    }
    tk::STRIP(line1);
    tk::STRIP(line2);
  }
  if (line1.empty()) {
    line1.assign(kDefaultHeader1);
    line2.assign(kDefaultHeader2);
  }
}

}  // namespace menu
