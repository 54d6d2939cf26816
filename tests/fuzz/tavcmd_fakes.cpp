// Stand-ins for what tavcmd's interpreter reaches outside its files: child
// programs (every program found counts as one this host runs; it "runs"
// at once with the number of its arguments as its exit code) and the
// console (output is only read through, a key is always there).
#include <string>
#include <string_view>
#include <vector>

#include "command/child.h"
#include "command/console.h"

namespace cmd {

namespace {
unsigned output_sum = 0;  // the output bytes, read so that the sanitizers see them
}  // namespace

ProgramKind program_kind(const std::string&) { return ProgramKind::Host; }

int run_host_program(const std::string&, const std::string&, const std::vector<std::string>& args) {
  return static_cast<int>(args.size());
}

void write_out(std::string_view text) {
  for (char c : text) output_sum += static_cast<unsigned char>(c);
}

void write_line(std::string_view text) {
  write_out(text);
  write_out("\r\n");
}

void clear_screen() { write_out("\x1b[H\x1b[2J"); }

void wait_for_key() {}

}  // namespace cmd
