// The process entry of every program on the terminal backend.
#include "platform/host/host_env.h"
#include "platform/pc.h"
#include "platform/posix/session.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  posix::set_program_name(argc > 0 ? argv[0] : nullptr);
  host_env::set_arguments(argc, argv);
  pc::program_exit(static_cast<uint8_t>(program_main()));
}
