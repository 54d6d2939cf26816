// The process entry of every program on the terminal backend.
#include <cstring>
#include <unistd.h>

#include "platform/host/folder_settings.h"
#include "platform/host/host_env.h"
#include "platform/pc.h"
#include "platform/posix/session.h"
#include "platform/host/write_all.h"
#include "platform/program.h"

// Weak: a program without program_about leaves its address null.
extern const ProgramAbout program_about __attribute__((weak));

namespace {

void say(const char* text) { host_io::write_all(STDOUT_FILENO, text, std::strlen(text)); }

// Answers --help or --version before the terminal is touched; false when
// the command line is anything else.
bool answered_about(int argc, char** argv) {
  if (&program_about == nullptr || argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    say(program_about.usage);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    say(program_about.version);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (answered_about(argc, argv)) return 0;
  if (!folder_settings::settings_sound(argc > 0 ? argv[0] : nullptr)) return 1;
  posix::set_program_name(argc > 0 ? argv[0] : nullptr);
  host_env::set_arguments(argc, argv);
  pc::program_exit(static_cast<uint8_t>(program_main()));
}
