// Reading a captured pane by rows and columns, as the 80 x 25 screen counts
// them (from 1, one column per character).
#pragma once

#include <string>

namespace cycle {

std::string row(const std::string& screen, int n);                  // row n without its line end; "" past the end
int column_of(const std::string& screen, int n, const std::string& text);  // column where text starts on row n, 0 when absent
int centred_column(const std::string& text);                        // where the shell centres a text: 41 - length / 2

}  // namespace cycle
