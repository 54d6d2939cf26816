#include "launcher/host/terminal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/host/host_process.h"
#include "platform/host/write_all.h"
#include "platform/posix/cp437.h"

namespace launcher {
namespace {

constexpr std::string_view kAttribute7 = "\033[0m";

// The settings the terminal had, for a fault of the launcher's own, which
// ends it before any destructor runs.
int g_fault_tty = -1;
struct termios g_fault_saved {};

void put_back_at_fault() {
  if (g_fault_tty >= 0 && tcgetpgrp(g_fault_tty) == getpgrp()) tcsetattr(g_fault_tty, TCSANOW, &g_fault_saved);
}

}  // namespace

Terminal::Terminal() {
  output_is_tty_ = isatty(STDOUT_FILENO);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
    if (isatty(fd) && tcgetattr(fd, &saved_) == 0) {
      tty_ = fd;
      g_fault_saved = saved_;
      g_fault_tty = fd;
      host::on_own_fault(put_back_at_fault);
      break;
    }
  }
}

Terminal::~Terminal() {
  flush();
  put_back();
  g_fault_tty = -1;
}

// Only the terminal's foreground may change its settings; a launcher
// started in the background leaves them alone instead of being stopped.
bool Terminal::owns_terminal() const { return tty_ >= 0 && tcgetpgrp(tty_) == getpgrp(); }

void Terminal::put_back() {
  if (owns_terminal()) tcsetattr(tty_, TCSANOW, &saved_);
}

void Terminal::send(std::string_view bytes) {
  if (bytes.size() > kBufferSize - used_) flush();
  if (bytes.size() > kBufferSize) {
    host::write_all(STDOUT_FILENO, bytes.data(), bytes.size());
    return;
  }
  for (char c : bytes) buffer_[used_++] = c;
}

void Terminal::flush() {
  host::write_all(STDOUT_FILENO, buffer_, used_);
  used_ = 0;
}

void Terminal::attribute_once() {
  if (attribute_known_) return;
  send(kAttribute7);
  attribute_known_ = true;
}

void Terminal::clear_screen() {
  send(kAttribute7);
  attribute_known_ = true;
  send("\033[2J");
}

void Terminal::place_cursor(int row, int col) {
  char text[24];
  int n = std::snprintf(text, sizeof text, "\033[%d;%dH", row + 1, col + 1);
  send(std::string_view(text, static_cast<std::size_t>(n)));
}

// On a terminal a plain LF also returns to column 0; the index control
// moves down only, as the teletype does. A file or pipe gets the LF.
void Terminal::line_feed() { send(output_is_tty_ ? "\033D" : "\n"); }

void Terminal::put_char(uint8_t ch) {
  attribute_once();
  char glyph[4];
  int n = posix::cp437::utf8_encode(posix::cp437::glyph(ch), glyph);
  send(std::string_view(glyph, static_cast<std::size_t>(n)));
}

// The terminal takes keys without echo before the prompt goes out, so that
// a key struck as soon as the prompt shows is never echoed beside it.
bool Terminal::read_key(std::string_view prompt) {
  bool raw = tty_ == STDIN_FILENO && owns_terminal();
  if (raw) {
    struct termios one = saved_;
    one.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    one.c_cc[VMIN] = 1;
    one.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &one);
  }
  send(prompt);
  flush();
  unsigned char key = 0;
  ssize_t got = -1;
  while (host::wait_for_input() && (got = read(STDIN_FILENO, &key, 1)) < 0 && errno == EINTR) {
  }
  if (raw && got == 1 && (key == 0x1b || key >= 0x80)) host::drain_key_tail();
  if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  return got == 1;
}

void Terminal::hand_over() {
  flush();
  put_back();
}

void Terminal::take_back() {
  put_back();
  attribute_known_ = false;
}

}  // namespace launcher
