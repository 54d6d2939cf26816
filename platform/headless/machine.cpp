// The headless machine as a whole: one state, reset between tests, and the
// runner that turns a program's exit into its exit code.
#include "platform/headless/machine.h"

namespace headless::detail {

Machine& machine() {
  static Machine m;
  return m;
}

}  // namespace headless::detail

namespace headless {

void reset() {
  detail::Machine& m = detail::machine();
  m = detail::Machine();
  detail::reset_screen();
  detail::reset_clock();
  detail::reset_files();
  detail::reset_faults();
}

int run(int (*program_main)()) {
  try {
    return program_main();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace headless
