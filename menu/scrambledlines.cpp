// Lines of scrambled texts, ended by CR alone.
#include "menu/scrambledlines.h"

namespace menu {

pc::Status ScrambledLines::open(std::string_view name, uint16_t most_bytes) {
  close();
  pc::FileHandle handle;
  pc::Status status = pc::file_open_read(name, handle);
  if (status == pc::kOk) handle_ = handle;
  status_ = pc::kOk;
  left_ = most_bytes;
  return status;
}

bool ScrambledLines::take(char& c, bool counted) {
  if (status_ != pc::kOk) return false;
  if (pos_ == len_) {
    pos_ = len_ = 0;
    uint16_t got = 0;
    if (handle_ < 0) return false;
    if (pc::Status status = pc::file_read(handle_, buf_, sizeof buf_, got)) {
      status_ = status;
      return false;
    }
    if (got == 0) return false;
    len_ = got;
  }
  if (counted) {
    if (left_ == 0) {
      status_ = pc::kInvalidFormat;
      return false;
    }
    --left_;
  }
  c = buf_[pos_++];
  return true;
}

// The byte after a CR is only looked at: an LF there belongs to the line
// end, anything else starts the next line.
bool ScrambledLines::next(core::Text& line) {
  line.clear();
  char c;
  if (!take(c, true)) return false;
  for (;;) {
    if (c == '\r') {
      if (take(c, false) && c != '\n') --pos_;
      return true;
    }
    line.push_back(c);  // refused once the line holds 255 bytes
    if (!take(c, true)) return true;
  }
}

void ScrambledLines::close() {
  if (handle_ >= 0) static_cast<void>(pc::file_close(handle_));  // only read
  handle_ = -1;
  pos_ = len_ = 0;
}

}  // namespace menu
