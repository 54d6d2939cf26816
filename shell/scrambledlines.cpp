// Lines of scrambled texts, ended by CR alone.
#include "shell/scrambledlines.h"

namespace shell {

int16_t ScrambledLines::open(std::string_view name) {
  close();
  pc::FileHandle handle;
  int16_t status = pc::file_open_read(name, handle);
  if (status == 0) handle_ = handle;
  status_ = 0;
  return status;
}

bool ScrambledLines::take(char& c) {
  if (pos_ == len_) {
    pos_ = len_ = 0;
    uint16_t got = 0;
    if (handle_ < 0) return false;
    if (int16_t status = pc::file_read(handle_, buf_, sizeof buf_, got)) {
      status_ = status;
      return false;
    }
    if (got == 0) return false;
    len_ = got;
  }
  c = buf_[pos_++];
  return true;
}

bool ScrambledLines::next(core::Text& line) {
  line.clear();
  char c;
  if (!take(c)) return false;
  for (;;) {
    if (c == '\r') {
      if (take(c) && c != '\n') --pos_;  // the byte after a lone CR starts the next line
      return true;
    }
    line.push_back(c);  // refused once the line holds 255 bytes
    if (!take(c)) return true;
  }
}

void ScrambledLines::close() {
  if (handle_ >= 0) pc::file_close(handle_);
  handle_ = -1;
  pos_ = len_ = 0;
}

}  // namespace shell
