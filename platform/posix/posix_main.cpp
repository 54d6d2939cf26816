// The process entry of every program on the terminal backend.
#include "platform/host/folder_settings.h"
#include "platform/host/host_env.h"
#include "platform/host/program_about.h"
#include "platform/pc.h"
#include "platform/posix/session.h"
#include "platform/program.h"

// Weak: a program without program_about leaves its address null.
extern const ProgramAbout program_about __attribute__((weak));

namespace {

// Answers --help or --version before the terminal is touched; false when
// the command line is anything else.
bool answered_about(int argc, char** argv) {
  return &program_about != nullptr && argc == 2 && host::answer_about(argv[1], program_about);
}

}  // namespace

int main(int argc, char** argv) {
  if (answered_about(argc, argv)) return 0;
  if (!host::folder_settings::settings_sound(argc > 0 ? argv[0] : nullptr)) return 1;
  posix::set_program_name(argc > 0 ? argv[0] : nullptr);
  host::set_arguments(argc, argv);
  pc::program_exit(static_cast<uint8_t>(program_main()));
}
