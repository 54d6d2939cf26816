#include "platform/posix/tty_guard.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/host/ending_signals.h"
#include "platform/host/write_all.h"

namespace posix::guard {
namespace {

struct Bytes {
  char data[480];
  std::size_t len;
};

// Two copies of each byte string: the main flow fills the spare one, then
// switches the index, so a handler never reads a half-written string.
Bytes g_give_back[2];
Bytes g_take[2];
volatile sig_atomic_t g_give_back_at = 0;
volatile sig_atomic_t g_take_at = 0;

termios g_saved;
termios g_program;
int g_in = -1;
int g_out = -1;
volatile sig_atomic_t g_held = 0;     // the terminal is in the program's modes
volatile sig_atomic_t g_repaint = 0;
volatile sig_atomic_t g_released = 0;  // given back for good: a later continue takes nothing

// A file grown past its size limit and a write to a closed pipe: ignored, so
// that the write fails with a status the program reports instead.
bool write_fault(int sig) { return sig == SIGXFSZ || sig == SIGPIPE; }

void store(Bytes (&pair)[2], volatile sig_atomic_t& at, std::string_view bytes) {
  Bytes& spare = pair[1 - at];
  spare.len = bytes.size() < sizeof spare.data ? bytes.size() : sizeof spare.data;
  std::memcpy(spare.data, bytes.data(), spare.len);
  at = 1 - at;
}

void send(const Bytes& b) { host::write_all(g_out, b.data, b.len); }

void take() {
  if (g_released) return;
  tcsetattr(g_in, TCSADRAIN, &g_program);
  send(g_take[g_take_at]);
  g_held = 1;
  g_repaint = 1;
}

void install(int sig, void (*handler)(int)) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  if (now.sa_handler == SIG_IGN) return;  // a signal the parent chose to ignore stays ignored
  struct sigaction act {};
  act.sa_handler = handler;
  sigemptyset(&act.sa_mask);
  act.sa_flags = 0;
  sigaction(sig, &act, nullptr);
}

void on_ending(int sig) {
  int saved_errno = errno;
  release();
  signal(sig, SIG_DFL);
  raise(sig);  // delivered as soon as the handler returns: the usual end for this signal
  errno = saved_errno;
}

void on_stop(int) {
  int saved_errno = errno;
  give_back();
  signal(SIGTSTP, SIG_DFL);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &mask, nullptr);
  raise(SIGTSTP);  // stops here until continued
  install(SIGTSTP, on_stop);
  if (!g_held) take();
  errno = saved_errno;
}

void on_continue(int) {
  int saved_errno = errno;
  take();
  errno = saved_errno;
}

void on_resize(int) { g_repaint = 1; }

}  // namespace

void arm(int in_fd, int out_fd, const termios& saved, const termios& program) {
  g_in = in_fd;
  g_out = out_fd;
  g_saved = saved;
  g_program = program;
  g_held = 1;
  host::each_ending_signal([](int sig) { install(sig, write_fault(sig) ? SIG_IGN : on_ending); });
  install(SIGTSTP, on_stop);
  install(SIGCONT, on_continue);
  install(SIGWINCH, on_resize);
}

void set_give_back_bytes(std::string_view bytes) { store(g_give_back, g_give_back_at, bytes); }

void set_take_bytes(std::string_view bytes) { store(g_take, g_take_at, bytes); }

void give_back() {
  if (!g_held) return;
  g_held = 0;
  send(g_give_back[g_give_back_at]);
  tcsetattr(g_in, TCSADRAIN, &g_saved);
}

void release() {
  g_released = 1;
  give_back();
}

bool take_repaint_request() {
  if (!g_repaint) return false;
  g_repaint = 0;
  return true;
}

}  // namespace posix::guard
