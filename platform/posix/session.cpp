/*
 * Runs the program's hold on the terminal from first use to exit. ensure makes its checks before
 * it changes a mode, so a failure leaves the terminal as it was; it then arms the guard, switches
 * the modes and starts the display. The guard holds ready-made byte strings for its signal
 * handlers, so these must be rebuilt whenever the display or mouse state behind them changes.
 * finish, also run at exit, shows the last picture and releases the guard.
 */
#include "platform/posix/session.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "core/reader_mode.h"
#include "platform/pc.h"
#include "platform/posix/display.h"
#include "platform/posix/input_state.h"
#include "platform/posix/pc_keys.h"
#include "platform/posix/terminfo.h"
#include "platform/posix/tty_guard.h"
#include "platform/host/write_all.h"

namespace posix {
namespace {

constexpr int kIn = 0;
constexpr int kOut = 1;
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1006h";     // button reports, in the SGR form
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1000l";

const char* g_name = "tavlo";
bool g_started = false;
bool g_finished = false;
bool g_utf8 = false;
bool g_colour = false;
bool g_mouse_capable = false;
bool g_mouse_on = false;
std::string g_bell = "\a";

// In ensure this runs before the exit handler is registered and before g_started is set, so
// exiting here gives nothing back.
[[noreturn]] void fail(const std::string& reason) {
  report(reason);
  std::exit(1);
}

// nl_langinfo answers for the locale in force, so setlocale has to come first. The name is put in
// capitals before the comparison, so "utf-8" matches as well.
bool locale_is_utf8() {
  std::setlocale(LC_CTYPE, "");
  std::string set = nl_langinfo(CODESET);
  for (char& c : set) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return set == "UTF-8" || set == "UTF8";
}

// The kernel's size counts only when both numbers are above 0; 24 rows by 0 columns sends both to
// terminfo. There each is judged alone, and a missing one (-1) takes the PC screen's value. The
// description must be loaded before this is called.
void terminal_size(int& rows, int& cols) {
  winsize ws{};
  if (ioctl(kOut, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
    return;
  }
  rows = terminfo::number("lines");
  cols = terminfo::number("cols");
  if (rows <= 0) rows = pc::kRows;
  if (cols <= 0) cols = pc::kCols;
}

// Characters arrive one by one without echo; Ctrl-C and Ctrl-\ are keys like
// any other, never a way out of a menu started at log-in, while Ctrl-Z still
// suspends; flow control is off so that Ctrl-S and Ctrl-Q reach the program;
// reads never wait.
termios program_modes(const termios& saved) {
  termios t = saved;
  t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
  // With ICRNL off, Enter arrives as 13 and stays distinct from Ctrl-J, which is 10. With ISTRIP
  // off, the eighth bit survives, which UTF-8 input needs.
  t.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP));
  // ISIG stays as it was because Ctrl-Z depends on it, so the interrupt and quit characters are
  // disabled one by one.
  t.c_cc[VINTR] = _POSIX_VDISABLE;
  t.c_cc[VQUIT] = _POSIX_VDISABLE;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return t;
}

// The mouse is switched off on giving back whatever its state, but switched on again after a stop
// only if the program had it on.
void update_guard_bytes(bool at_program_cursor = false) {
  guard::set_give_back_bytes(std::string(kMouseOff) + display::give_back_bytes(at_program_cursor));
  guard::set_take_bytes(display::take_bytes() + (g_mouse_on ? kMouseOn : ""));
}

bool mouse_terminal(const char* type) {
  return !terminfo::text("kmous").empty() || std::strstr(type, "xterm") != nullptr;
}

void add_terminal_keys() {
  struct Cap {
    const char* name;
    NamedKey key;
  };
  static constexpr Cap kCaps[] = {
      {"kcuu1", NamedKey::Up},  {"kcud1", NamedKey::Down}, {"kcub1", NamedKey::Left}, {"kcuf1", NamedKey::Right},
      {"khome", NamedKey::Home}, {"kend", NamedKey::End},  {"kpp", NamedKey::PgUp},   {"knp", NamedKey::PgDn},
      {"kich1", NamedKey::Ins}, {"kdch1", NamedKey::Del},  {"kf1", NamedKey::F1},     {"kf2", NamedKey::F2},
      {"kf3", NamedKey::F3},    {"kf4", NamedKey::F4},     {"kf5", NamedKey::F5},     {"kf6", NamedKey::F6},
      {"kf7", NamedKey::F7},    {"kf8", NamedKey::F8},     {"kf9", NamedKey::F9},     {"kf10", NamedKey::F10},
      {"kf11", NamedKey::F11},  {"kf12", NamedKey::F12},
  };
  const auto add = [](const char* name, pc::KeyStroke key) {
    std::string s = terminfo::text(name);
    // A missing capability comes back empty and is left out here. So is a single byte: a Del key
    // that sends 0x7F stays with plain_key, which reads it as Backspace.
    if (s.size() >= 2 && s[0] == '\x1b') input_state::decoder().add_sequence(s, key);
  };
  for (const Cap& cap : kCaps) add(cap.name, named_key(cap.key, 0));
  add("kcbt", {0, pc::scan::kShiftTab});
}

void give_back_at_exit() { session::finish(); }

}  // namespace

// "/usr/bin/tavpick" becomes "tavpick". The pointer is kept, not a copy, so argv0 must outlive
// every later report; null or empty keeps the name already set.
void set_program_name(const char* argv0) {
  if (!argv0 || !*argv0) return;
  const char* slash = std::strrchr(argv0, '/');
  g_name = slash ? slash + 1 : argv0;
}

void report(std::string_view text) {
  std::string line = std::string(g_name) + ": ";
  line.append(text);
  line.push_back('\n');
  host::write_all(STDERR_FILENO, line.data(), line.size());
}

namespace session {

bool started() { return g_started; }

void ensure() {
  if (g_started) return;
  if (!isatty(kIn) || !isatty(kOut)) fail("needs a terminal: standard input and standard output must both be one");
  const char* type = std::getenv("TERM");
  if (!type || !*type) fail("TERM is not set, so the kind of terminal is unknown");
  // The capability lookups below read the description loaded here, so none of them may move above
  // it.
  switch (terminfo::load(type, kOut)) {
    case terminfo::Load::Unknown: fail(std::string("unknown terminal type ") + type); break;
    case terminfo::Load::NoCursor: fail(std::string("this terminal cannot place the cursor: ") + type); break;
    case terminfo::Load::Ok: break;
  }
  int rows = 0;
  int cols = 0;
  terminal_size(rows, cols);
  if (!display::fits(rows, cols)) fail(display::size_notice(rows, cols));
  termios saved{};
  if (tcgetattr(kIn, &saved) != 0) fail("cannot read the terminal's settings");
  g_utf8 = locale_is_utf8();
  // Colour needs both the foreground and the background capability and at least 8 colours;
  // otherwise the count becomes 0, also when terminfo gives -1.
  int colours = terminfo::text("setaf").empty() || terminfo::text("setab").empty() ? 0 : terminfo::number("colors");
  if (colours < 8) colours = 0;
  g_colour = colours > 0;
  g_mouse_capable = mouse_terminal(type);
  std::string bell = terminfo::text("bel");
  if (!bell.empty()) g_bell = bell;
  input_state::begin(g_utf8);
  add_terminal_keys();

  termios program = program_modes(saved);
  // Armed before the modes change, so that a signal arriving between the two steps already finds
  // the saved modes to restore.
  guard::arm(kIn, kOut, saved, program);
  tcsetattr(kIn, TCSADRAIN, &program);
  g_started = true;
  const char* reader = std::getenv(std::string(core::kReaderVariable).c_str());
  display::begin(kOut, g_utf8, colours, rows, cols, reader && core::ReaderValue(reader));
  // The bytes come from the display, so it must have begun. Until this call the guard's strings
  // are empty and a signal restores the modes alone.
  update_guard_bytes();
  display::send(display::take_bytes());
  std::atexit(give_back_at_exit);
}

void finish() {
  if (!g_started || g_finished) return;
  // Set first so that a second call, such as the one at exit after a direct one, does nothing.
  // g_started stays true, so ensure does not start the session again.
  g_finished = true;
  display::show();
  // Rebuilt after the last picture is shown and before release, which sends these bytes.
  update_guard_bytes(true);
  guard::release();
}

int input_fd() { return kIn; }


bool mouse_capable() { return g_mouse_capable; }

void set_mouse_reporting(bool on) {
  if (!g_started || on == g_mouse_on) return;
  g_mouse_on = on;
  // The guard learns the new state before the terminal does, so a stop in between still continues
  // with the right one. A request made before the session starts is dropped, not remembered.
  update_guard_bytes();
  display::send(on ? kMouseOn : kMouseOff);
}

void follow_terminal() {
  // Asking clears the request, so each one is acted on once; the size is read again after a
  // continue too, as the window may have changed meanwhile.
  if (!g_started || !guard::take_repaint_request()) return;
  int rows = 0;
  int cols = 0;
  terminal_size(rows, cols);
  display::resize(rows, cols);
  update_guard_bytes();
}

void bell() {
  if (g_started) {
    display::send(g_bell);
  } else if (isatty(kOut)) {
    // The terminal's own bell string is not loaded yet, so the plain BEL byte is sent and a failed
    // write is ignored.
    ssize_t ignored = write(kOut, "\a", 1);
    (void)ignored;
  }
}

}  // namespace session
}  // namespace posix
