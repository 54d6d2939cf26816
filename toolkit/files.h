// File and drive helpers, and line-by-line text files with CR LF line ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"
#include "platform/pc.h"

namespace tk {

core::Text CommandTail();
void DeleteFile(std::string_view name, int16_t& status);  // empty name: 2; at most 79 characters used
core::Text CurrentDrive();                                // "A" for the first drive
core::Text CurrentDir(std::string_view drive);            // "\" + path, or "" on any error
void SelectDrive(std::string_view drive);
void ChangeDir(std::string_view directory);
void FindClass(std::string_view text, int16_t classes, int16_t& position);  // 1-based, 0 for none
// What a DOS status means, for messages: its name ("access denied"); ""
// for one without a name.
std::string_view StatusName(int16_t status);
// The same appended to text, or "DOS error" and its number for one without a name.
void AppendStatusText(int16_t status, core::Text& text);
// Where and why a write failed, for the line after its fixed message:
// "In FOLDER: reason" (FOLDER as given).
void WriteFailureDetail(std::string_view folder, int16_t status, core::Text& detail);

// Reads a text file line by line: each line whole up to its CR (an LF right
// after the CR is skipped; a lone LF also ends a line), without the line end.
// A line longer than 255 bytes keeps its first 255.
class LineReader {
 public:
  [[nodiscard]] pc::Status open(std::string_view name);  // shared read; status
  bool read_line(core::Text& line);     // false at the end of the file
  bool at_end();                        // true when no byte is left to read
  void close();
  ~LineReader() { close(); }

 private:
  bool fill();
  pc::FileHandle handle_ = -1;
  uint16_t pos_ = 0;
  uint16_t len_ = 0;
  char buf_[512];
};

// Lines written into an open file, each followed by CR LF, through a buffer
// the caller provides: the bytes reach the file when the buffer is full and
// at finish(), so a file of many short lines takes a few writes, not one a
// line.
class LineBuffer {
 public:
  LineBuffer(pc::FileHandle file, char* buffer, uint16_t size) : file_(file), buf_(buffer), size_(size) {}
  pc::Status line(std::string_view text);                // status kept: the first error of any write
  [[nodiscard]] pc::Status finish();                     // writes what is left in the buffer; the first error

 private:
  void put(std::string_view bytes);
  pc::FileHandle file_;
  char* buf_;
  uint16_t size_;
  uint16_t used_ = 0;
  pc::Status status_ = pc::kOk;
};

// Writes a text file of lines, each followed by CR LF, nothing after the last.
class LineWriter {
 public:
  [[nodiscard]] pc::Status create(std::string_view name, pc::Access access);  // status
  pc::Status write_line(std::string_view line);                               // status of the write (kept: the first error)
  [[nodiscard]] pc::Status close();                                           // the first error of any write or of the close
  ~LineWriter() { static_cast<void>(close()); }  // a caller that wants the status closes first

 private:
  pc::FileHandle handle_ = -1;
  pc::Status status_ = pc::kOk;
};

}  // namespace tk
