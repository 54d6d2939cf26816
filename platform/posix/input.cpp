// The keyboard and mouse of the seam on the terminal session.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

#include "platform/pc.h"
#include "platform/posix/clock.h"
#include "platform/posix/display.h"
#include "platform/posix/input_state.h"
#include "platform/posix/session.h"

namespace posix::input_state {
namespace {

constexpr int kEscWaitMs = 30;   // how long a lone Esc waits for the rest of a sequence

// A first-in first-out queue of a fixed size; what comes when it is full is dropped.
template <typename T, int N>
class Ring {
 public:
  bool empty() const { return count_ == 0; }
  const T& front() const { return items_[head_]; }
  void push(const T& item) {
    if (count_ == N) return;
    items_[(head_ + count_) % N] = item;
    ++count_;
  }
  T pop() {
    T item = items_[head_];
    head_ = (head_ + 1) % N;
    --count_;
    return item;
  }
  void clear() { head_ = count_ = 0; }

 private:
  T items_[N];
  int head_ = 0;
  int count_ = 0;
};

KeyDecoder g_decoder(true);
Ring<pc::KeyStroke, 64> g_keys;

// Mouse reports wait here until the driver model takes them: it takes at
// most one press a poll (from one keyboard test to the next), so that the
// presses of a double click that a slow link delivers in one read still
// reach the program as two clicks.
Ring<InputEvent, 64> g_mouse_reports;
bool g_press_taken = false;  // this poll has given the driver model its press

int g_presses[2] = {0, 0};
int g_x = 0;
int g_y = 0;
int g_hide = -1;  // the driver's hide counter: below 0 hidden

bool g_second_byte = false;  // console input owes the scan code of an extended key
uint8_t g_scan_owed = 0;
int g_empty_console_reads = 0;

int clamp(int v, int top) { return v < 0 ? 0 : v > top ? top : v; }

bool counted_press(const InputEvent& e) { return e.kind == InputEvent::Kind::Press && e.button < 2; }

void take(const InputEvent& e) {
  if (e.kind != InputEvent::Kind::Key) {
    g_mouse_reports.push(e);
  } else if (e.key.ascii != 0 || e.key.scan != 0) {
    g_keys.push(e.key);
  }
}

// The driver model takes the waiting reports up to and including the next
// press, unless this poll has had its press already.
void give_mouse_reports() {
  while (!g_mouse_reports.empty() && !(g_press_taken && counted_press(g_mouse_reports.front()))) {
    InputEvent e = g_mouse_reports.pop();
    g_x = clamp((e.col - 1) * 8, 639);
    g_y = clamp((e.row + display::first_row() - 2) * 8, 199);  // the screen row under the terminal's row
    if (!counted_press(e)) continue;
    ++g_presses[e.button];
    g_press_taken = true;
  }
}

// A keyboard test starts a new poll.
void start_poll() { g_press_taken = false; }

// Waits up to ms for input; false when none came. A terminal that has gone
// away ends the program as a hang-up does (with exit code 1 where hang-ups
// are ignored), instead of polling a dead terminal for ever.
bool wait_for_input(int ms) {
  pollfd p{session::input_fd(), POLLIN, 0};
  int n = poll(&p, 1, ms);
  if (n > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
    raise(SIGHUP);
    std::exit(1);
  }
  return n > 0 && (p.revents & POLLIN);
}

// Reads what the terminal has sent; false when it had sent nothing.
bool read_available() {
  uint8_t bytes[256];
  bool came = false;
  for (;;) {
    ssize_t n = read(session::input_fd(), bytes, sizeof bytes);
    if (n > 0) {
      came = true;
      g_decoder.feed(bytes, static_cast<std::size_t>(n));
      if (static_cast<std::size_t>(n) == sizeof bytes) continue;
    } else if (n < 0 && errno == EINTR) {
      continue;
    }
    return came;
  }
}

void decode() {
  InputEvent e;
  while (g_decoder.next(e)) take(e);
  if (!g_decoder.waiting()) return;
  if (wait_for_input(kEscWaitMs)) {
    read_available();
    while (g_decoder.next(e)) take(e);
    if (!g_decoder.waiting()) return;
  }
  g_decoder.expire();
  while (g_decoder.next(e)) take(e);
}

bool something_waits() { return !g_keys.empty() || g_presses[0] > 0 || g_presses[1] > 0; }

// One poll, and when it finds nothing one sleep until input or what is due next, and a second poll.
void poll_or_idle() {
  pump(false);
  if (!something_waits()) pump(true);
}

}  // namespace

void begin(bool utf8) { g_decoder = KeyDecoder(utf8); }

KeyDecoder& decoder() { return g_decoder; }

void pump(bool may_sleep) {
  session::ensure();
  clock::run_tick_hooks();
  session::follow_terminal();
  if (may_sleep) {
    display::show();
    // A deadline is forgotten only when a sleep finds it passed and so does
    // not sleep: the poll that wakes at it and the caller's one look after
    // it both come back at once.
    uint64_t now = clock::now_ns();
    int ms = idle_sleep_ms(clock::idle_wait(now));
    clock::drop_passed_deadline(now);
    wait_for_input(ms);
    clock::run_tick_hooks();
    session::follow_terminal();
  }
  bool came = read_available();
  decode();
  give_mouse_reports();
  // The picture goes out once a look at the keyboard finds nothing new and
  // nothing waiting: so what the screen shows was drawn before the program's
  // last look, and a key typed after it shows is never one that a flush of
  // the keyboard, already past, throws away.
  if (!came && g_keys.empty()) display::show();
}

}  // namespace posix::input_state

namespace pc {

using namespace posix::input_state;

bool key_test(KeyStroke& key) {
  start_poll();
  poll_or_idle();
  if (g_keys.empty()) return false;
  key = g_keys.front();
  g_empty_console_reads = 0;
  return true;
}

KeyStroke key_read() {
  for (;;) {
    if (!g_keys.empty()) {
      pump(false);
      return g_keys.pop();
    }
    pump(true);
  }
}

bool console_read(uint8_t& ch) {
  if (g_second_byte) {
    g_second_byte = false;
    ch = g_scan_owed;
    return true;
  }
  start_poll();
  pump(false);
  if (g_keys.empty() && ++g_empty_console_reads >= 2) pump(true);  // a loop that polls: let it rest
  if (g_keys.empty()) return false;
  g_empty_console_reads = 0;
  KeyStroke key = g_keys.pop();
  ch = key.ascii;
  if (key.ascii == 0) {
    g_second_byte = true;
    g_scan_owed = key.scan;
  }
  return true;
}

int mouse_reset() {
  posix::session::ensure();
  if (!posix::session::mouse_capable()) return 0;
  posix::session::set_mouse_reporting(true);
  g_hide = -1;
  g_mouse_reports.clear();
  g_presses[0] = g_presses[1] = 0;
  return 2;
}

void mouse_show() {
  posix::session::ensure();
  if (g_hide < 0) ++g_hide;
}

void mouse_hide() {
  posix::session::ensure();
  --g_hide;
}

void mouse_position(int& x, int& y) {
  pump(false);
  x = g_x;
  y = g_y;
}

int mouse_presses(int button) {
  pump(false);
  if (button < 0 || button > 1) return 0;
  int n = g_presses[button];
  g_presses[button] = 0;
  return n;
}

}  // namespace pc
