/*
 * Finds a row by counting line ends, then turns a byte offset in it into a screen column.
 */
#include "tests/e2e/cycle/rows.h"

namespace cycle {

std::string row(const std::string& screen, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    start = screen.find('\n', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  std::size_t end = screen.find('\n', start);
  return screen.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int column_of(const std::string& screen, int n, const std::string& text) {
  std::string line = row(screen, n);
  std::size_t at = line.find(text);
  if (at == std::string::npos) return 0;
  // The pane holds UTF-8: frame and shade glyphs take several bytes, one column.
  int column = 1;
  // Continuation bytes are skipped: a text after two shade glyphs starts at byte 6, and the count
  // gives column 3.
  for (std::size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  return column;
}

int centred_column(const std::string& text) { return 41 - static_cast<int>(text.size()) / 2; }

}  // namespace cycle
