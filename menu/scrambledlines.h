// Reading the files that hold scrambled texts: menu files and the
// return-state file.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "platform/pc.h"

namespace menu {

// Lines of a file of scrambled texts. A line runs up to its CR, and an LF
// right after the CR is skipped; an LF anywhere else is part of the line,
// since a text character of code 128 or more can scramble to it.
//
// The reader takes at most most_bytes bytes of the file, the LF after each
// CR not counted: the size its form allows. A file that holds more where the
// reader still wants lines ends there, with status kInvalidFormat, so that a
// file of no end (or of gigabytes) is never read through.
class ScrambledLines {
 public:
  [[nodiscard]] pc::Status open(std::string_view name, uint16_t most_bytes);  // for reading, others may read and write; status
  bool next(core::Text& line);          // false at the end of the file; a line keeps its first 255 bytes
  [[nodiscard]] pc::Status status() const { return status_; }  // a read that failed or the size that ran out ended the file early: why, else 0
  void close();
  ~ScrambledLines() { close(); }

 private:
  bool take(char& c, bool counted);     // the next byte of the file, counted against most_bytes or not; false at its end
  pc::FileHandle handle_ = -1;
  uint16_t pos_ = 0;
  uint16_t len_ = 0;
  uint16_t left_ = 0;  // bytes the reader may still take
  pc::Status status_ = pc::kOk;
  char buf_[512];
};

}  // namespace menu
