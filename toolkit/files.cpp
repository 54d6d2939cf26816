// File and drive helpers, and text files read and written line by line.
#include "toolkit/files.h"

#include <cstring>

#include "core/format.h"

namespace tk {

namespace {

// A DOS name as the system services take it: up to its first code 0, at most 79 characters.
std::string_view dos_name(std::string_view name) {
  std::size_t end = name.find('\0');
  if (end != std::string_view::npos) name = name.substr(0, end);
  return name.size() > 79 ? name.substr(0, 79) : name;
}

// The drive number a drive text names: 1 for A, 0 (current) for an empty text.
int drive_number(std::string_view drive) { return drive.empty() ? 0 : (drive[0] & 31); }

constexpr char kCr = '\r';
constexpr char kLf = '\n';

}  // namespace

core::Text CommandTail() {
  core::Text tail;
  pc::command_tail(tail);
  // The tail ends before its first CR, or at its full size when it has none.
  std::size_t end = tail.view().find(kCr);
  if (end == std::string_view::npos) end = tail.size();
  if (end > 127) end = 127;
  tail.resize(end);
  return tail;
}

void DeleteFile(std::string_view name, int16_t& status) {
  // An empty name gets DOS code 2, file not found, without a call to the system.
  if (name.empty()) {
    status = 2;
    return;
  }
  status = pc::file_delete(dos_name(name));
}

core::Text CurrentDrive() {
  core::Text drive;
  drive.push_back(static_cast<char>('A' + pc::current_drive()));
  return drive;
}

core::Text CurrentDir(std::string_view drive) {
  core::Text path;
  core::Text dir;
  if (pc::current_dir(drive_number(drive), path) != pc::kOk) return dir;
  dir.push_back('\\');
  dir.append(path);
  return dir;
}

void SelectDrive(std::string_view drive) {
  int number = drive_number(drive);
  // Drive texts count from 1 and select_drive from 0: "C" or "c" gives 3 and selects 2. An empty
  // text gives 0 and changes nothing.
  if (number >= 1) pc::select_drive(number - 1);
}

void ChangeDir(std::string_view directory) {
  if (!directory.empty()) static_cast<void>(pc::change_dir(directory));
}

// classes is a sum of bits: 1 letters, 2 digits, 4 other printable characters, 8 control codes, 16
// codes from 128 up, 32 the blank. In "ab 7", classes 2 gives position 4, and 34 (digits or blank)
// gives 3.
void FindClass(std::string_view text, int16_t classes, int16_t& position) {
  position = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int cls;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      cls = 1;
    else if (c >= '0' && c <= '9')
      cls = 2;
    else if (c == ' ')
      cls = 32;
    else if (c < 32 || c == 127)
      cls = 8;
    else if (c >= 128)
      cls = 16;
    else
      cls = 4;
    if (classes & cls) {
      position = static_cast<int16_t>(i + 1);
      return;
    }
  }
}

using std::literals::string_view_literals::operator""sv;

std::string_view StatusName(int16_t status) {
  switch (status) {
    case pc::kFileNotFound: return "file not found"sv;
    case pc::kPathNotFound: return "path not found"sv;
    case pc::kTooManyOpenFiles: return "too many open files"sv;
    case pc::kAccessDenied: return "access denied"sv;
    case pc::kInvalidHandle: return "invalid handle"sv;
    case pc::kInvalidFormat: return "invalid format"sv;
    case pc::kInvalidDrive: return "invalid drive"sv;
    case pc::kNotSameDevice: return "not the same drive"sv;
    case pc::kNoMoreFiles: return "no more files"sv;
    case pc::kWriteProtected: return "write-protected"sv;
    case pc::kDriveNotReady: return "drive not ready"sv;
    case pc::kWriteFault: return "write fault (disk full?)"sv;
    case pc::kReadFault: return "read fault"sv;
    case pc::kGeneralFailure: return "general failure"sv;
    case pc::kFileExists: return "no free temporary name"sv;
    default: return ""sv;
  }
}

void AppendStatusText(int16_t status, core::Text& text) {
  const std::string_view name = StatusName(status);
  if (!name.empty()) {
    text.append(name);
    return;
  }
  text.append("DOS error ");
  core::append_decimal(text, status);
}

void WriteFailureDetail(std::string_view folder, int16_t status, core::Text& detail) {
  detail.assign("In ");
  detail.append(folder);
  detail.append(": ");
  AppendStatusText(status, detail);
}

// ---- LineReader ----

pc::Status LineReader::open(std::string_view name) {
  close();
  pos_ = len_ = 0;
  pc::FileHandle handle;
  pc::Status status = pc::file_open_read(name, handle);
  if (status == pc::kOk) handle_ = handle;
  return status;
}

bool LineReader::fill() {
  pos_ = len_ = 0;
  if (handle_ < 0) return false;
  uint16_t got = 0;
  if (pc::file_read(handle_, buf_, sizeof buf_, got) != pc::kOk) got = 0;
  len_ = got;
  return len_ > 0;
}

// Loads the next block when the buffer is used up, so after a false result buf_[pos_] is a valid
// byte.
bool LineReader::at_end() { return pos_ >= len_ && !fill(); }

bool LineReader::read_line(core::Text& line) {
  line.clear();
  if (at_end()) return false;
  for (;;) {
    // The file may end without a line end: "ab" at the very end is still returned as a line, and
    // the next call returns false.
    if (pos_ >= len_ && !fill()) return true;
    char c = buf_[pos_++];
    if (c == kLf) return true;
    if (c == kCr) {
      // The CR may be the last byte of a block; at_end() then fetches the next one, so an LF at
      // its start is skipped and not taken for an empty line.
      if (!at_end() && buf_[pos_] == kLf) ++pos_;
      return true;
    }
    line.push_back(c);
  }
}

void LineReader::close() {
  if (handle_ >= 0) static_cast<void>(pc::file_close(handle_));  // only read
  handle_ = -1;
  pos_ = len_ = 0;
}

// ---- LineBuffer ----

void LineBuffer::put(std::string_view bytes) {
  while (!bytes.empty() && status_ == pc::kOk) {
    if (used_ == size_) {
      status_ = pc::file_write(file_, buf_, used_);
      used_ = 0;
      continue;
    }
    std::size_t n = size_ - used_;
    if (n > bytes.size()) n = bytes.size();
    std::memcpy(buf_ + used_, bytes.data(), n);
    used_ = static_cast<uint16_t>(used_ + n);
    bytes.remove_prefix(n);
  }
}

pc::Status LineBuffer::line(std::string_view text) {
  constexpr char kLineEnd[] = {kCr, kLf};
  put(text);
  put(std::string_view(kLineEnd, sizeof kLineEnd));
  return status_;
}

pc::Status LineBuffer::finish() {
  if (status_ == pc::kOk && used_ > 0) status_ = pc::file_write(file_, buf_, used_);
  used_ = 0;
  return status_;
}

// ---- LineWriter ----

pc::Status LineWriter::create(std::string_view name, pc::Access access) {
  static_cast<void>(close());  // the new file's status replaces the old one's
  pc::FileHandle handle;
  status_ = pc::file_create(name, access, handle);
  if (status_ == pc::kOk) handle_ = handle;
  return status_;
}

// Each line goes out at once, in pieces of a small buffer: the writer holds
// none of its own, since the shell keeps two writers on its DOS stack.
pc::Status LineWriter::write_line(std::string_view line) {
  if (status_ != pc::kOk) return status_;
  if (handle_ < 0) return status_ = pc::kInvalidHandle;
  char buffer[128];
  LineBuffer out(handle_, buffer, sizeof buffer);
  out.line(line);
  return status_ = out.finish();
}

pc::Status LineWriter::close() {
  if (handle_ >= 0) {
    pc::Status status = pc::file_close(handle_);
    if (status_ == pc::kOk) status_ = status;
    handle_ = -1;
  }
  return status_;
}

}  // namespace tk
