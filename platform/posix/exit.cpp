// The end of a program on the terminal session, and what it leaves on
// standard error once the terminal is given back.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/unfinished.h"
#include "platform/pc.h"
#include "platform/posix/session.h"

namespace {

std::vector<std::string> g_hints;

[[noreturn]] void end(uint8_t code, std::string_view reason) {
  posix::session::finish();
  for (const std::string& hint : g_hints) posix::report(hint);
  if (!reason.empty()) posix::report(reason);
  std::exit(code);
}

}  // namespace

namespace pc {

void program_exit(uint8_t code) { end(code, {}); }

void program_fail(std::string_view reason) { end(1, reason); }

void program_hint(std::string_view hint) { g_hints.emplace_back(hint); }

uint8_t unfinished_exit_code() { return host::kUnfinished; }

}  // namespace pc
