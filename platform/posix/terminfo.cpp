/*
 * Wraps the curses terminfo lookups so that callers get owned strings and simple failure values.
 * load must succeed first, as the other functions read the terminal it makes current.
 */
#include "platform/posix/terminfo.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace posix::terminfo {
namespace {

const char* raw(const char* cap) {
  char* s = tigetstr(cap);
  // tigetstr answers null for an absent capability and -1 for a name that is no string capability.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
  return s;
}

// Drops the "$<delay>" padding marks: terminals on a pseudo-terminal need none.
std::string unpadded(const char* s) {
  std::string out;
  for (; *s; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      const char* end = s + 2;
      while (*end && *end != '>') ++end;
      if (*end == '>') {
        // Rests on the '>' for the loop's own step to pass, so "ab$<5>c" becomes "abc"; an
        // unclosed mark is kept as text.
        s = end;
        continue;
      }
    }
    out.push_back(*s);
  }
  return out;
}

}  // namespace

Load load(const char* type, int fd) {
  int error = 0;
  // With an error pointer given, setupterm returns on failure instead of ending the program.
  if (setupterm(type, fd, &error) != OK) return Load::Unknown;
  if (!raw("cup")) return Load::NoCursor;
  return Load::Ok;
}

std::string text(const char* cap) {
  const char* s = raw(cap);
  return s ? unpadded(s) : std::string();
}

int number(const char* cap) {
  int n = tigetnum(cap);
  return n < 0 ? -1 : n;
}

bool flag(const char* cap) { return tigetflag(cap) > 0; }

std::string format(const char* cap, int a) {
  const char* s = raw(cap);
  const char* out = s ? tiparm(s, a) : nullptr;
  return out ? unpadded(out) : std::string();
}

std::string format(const char* cap, int a, int b) {
  const char* s = raw(cap);
  const char* out = s ? tiparm(s, a, b) : nullptr;
  return out ? unpadded(out) : std::string();
}

}  // namespace posix::terminfo
