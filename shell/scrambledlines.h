// Reading the files that hold scrambled texts: menu files and the
// return-state file.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "platform/pc.h"

namespace shell {

// Lines of a file of scrambled texts. A line runs up to its CR, and an LF
// right after the CR is skipped; an LF anywhere else is part of the line,
// since a text character of code 128 or more can scramble to it.
class ScrambledLines {
 public:
  int16_t open(std::string_view name);  // for reading, others may read and write; status
  bool next(core::Text& line);          // false at the end of the file; a line keeps its first 255 bytes
  int16_t status() const { return status_; }  // a read that failed ended the file early: its status, else 0
  void close();
  ~ScrambledLines() { close(); }

 private:
  bool take(char& c);                   // the next byte of the file; false at its end
  pc::FileHandle handle_ = -1;
  uint16_t pos_ = 0;
  uint16_t len_ = 0;
  int16_t status_ = 0;
  char buf_[512];
};

}  // namespace shell
