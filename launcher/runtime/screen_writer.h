// The launcher's screen writer: ClearScreen, SetCursor and WriteText.
#pragma once

#include <string_view>

#include "launcher/runtime/services.h"

namespace launcher {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct CursorPlace {
  int row;
  int col;
};

// Reads "row col" (two decimal numbers, blanks skipped before each; a
// missing number is 0), both counted from 0 and kept on the screen.
CursorPlace parse_cursor(std::string_view text);

// Writes texts at the cursor the way the video BIOS teletype does, over a
// device that may wrap lazily: the writer keeps the cursor column whenever
// it knows it, so that a character in the last column moves the cursor to
// the next row at once.
class ScreenWriter {
 public:
  explicit ScreenWriter(Services& services) : services_(services) {}

  void clear();                    // ClearScreen: blank in attribute 7, cursor unmoved
  void place(std::string_view text);  // SetCursor from a "row col" text
  void write(std::string_view text);  // WriteText
  void forget_column() { column_ = kUnknown; }  // something else wrote to the screen

 private:
  static constexpr int kUnknown = -1;
  Services& services_;
  int column_ = kUnknown;
};

}  // namespace launcher
