#include "command/console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/host_process.h"
#include "platform/host/write_all.h"

namespace cmd {

void write_out(std::string_view text) { host::write_all(STDOUT_FILENO, text.data(), text.size()); }

void write_line(std::string_view text) {
  write_out(text);
  write_out("\r\n");
}

void clear_screen() { write_out("\x1b[H\x1b[2J"); }

static bool read_byte(unsigned char& c) {
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    return n == 1;
  }
}

// Drops what a single keystroke sent after its first byte: the tail of an
// escape sequence or of a multi-byte character arrives within a few ms.
void wait_for_key() {
  unsigned char c = 0;
  termios saved;
  if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved) != 0) {
    read_byte(c);
    return;
  }
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  if (read_byte(c) && (c == 0x1b || c >= 0x80)) host::drain_key_tail();
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace cmd
