// The end of a program on the terminal session.
#include <cstdlib>

#include "platform/pc.h"
#include "platform/posix/session.h"

namespace pc {

void program_exit(uint8_t code) {
  posix::session::finish();
  std::exit(code);
}

}  // namespace pc
