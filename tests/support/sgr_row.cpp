#include "tests/support/sgr_row.h"

#include <cctype>

namespace e2e {
namespace {

void apply_sgr(const std::vector<int>& params, Shown& state) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    int p = params[i];
    if (p == 0) {
      bool line_drawing = state.line_drawing;  // the character set is no attribute: it stays
      state = Shown{};
      state.line_drawing = line_drawing;
    } else if (p == 1) {
      state.bold = true;
    } else if (p == 4) {
      state.underline = true;
    } else if (p == 24) {
      state.underline = false;
    } else if (p == 5) {
      state.blink = true;
    } else if (p == 7) {
      state.reverse = true;
    } else if (p == 22) {
      state.bold = false;
    } else if (p == 25) {
      state.blink = false;
    } else if (p == 27) {
      state.reverse = false;
    } else if (p >= 30 && p <= 37) {
      state.fg = p - 30;
    } else if (p == 39) {
      state.fg = -1;
    } else if (p >= 40 && p <= 47) {
      state.bg = p - 40;
    } else if (p == 49) {
      state.bg = -1;
    } else if (p >= 90 && p <= 97) {
      state.fg = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      state.bg = p - 100 + 8;
    } else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
      (p == 38 ? state.fg : state.bg) = params[i + 2];
      i += 2;
    }
  }
}

}  // namespace

std::vector<Shown> cells_of(const std::string& line, std::size_t width) {
  std::vector<Shown> cells;
  Shown state;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\x0e' || line[i] == '\x0f') {
      state.line_drawing = line[i] == '\x0e';
      ++i;
      continue;
    }
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      std::vector<int> params{0};
      std::size_t j = i + 2;
      for (; j < line.size() && (std::isdigit(static_cast<unsigned char>(line[j])) || line[j] == ';'); ++j) {
        if (line[j] == ';') {
          params.push_back(0);
        } else {
          params.back() = params.back() * 10 + (line[j] - '0');
        }
      }
      if (j < line.size() && line[j] == 'm') apply_sgr(params, state);
      i = j + 1;
      continue;
    }
    std::size_t len = 1;
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c >= 0xF0) len = 4; else if (c >= 0xE0) len = 3; else if (c >= 0xC0) len = 2;
    Shown cell = state;
    cell.glyph = line.substr(i, len);
    cells.push_back(cell);
    i += len;
  }
  Shown erased;
  erased.glyph = " ";
  erased.erased = true;
  if (cells.size() < width) cells.resize(width, erased);
  return cells;
}

}  // namespace e2e
