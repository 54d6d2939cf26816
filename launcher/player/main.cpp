// tavloop: plays a launcher image's step list on this host.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "launcher/host/children.h"
#include "launcher/host/host_services.h"
#include "launcher/host/image_file.h"
#include "launcher/host/terminal.h"
#include "launcher/runtime/image.h"
#include "launcher/runtime/player.h"
#include "launcher/steps.h"
#include "platform/pc.h"
#include "tavlo_version.h"

namespace {

constexpr const char* kDefaultImage = "TAVLOOP.COM";

void usage(FILE* to) {
  std::fprintf(to,
               "Usage: tavloop [IMAGE]\n"
               "Plays the launcher image IMAGE (default TAVLOOP.COM in the current directory):\n"
               "starts the menu shell, runs what was chosen and starts the shell again.\n"
               "Environment: MENUPROG (shell folder), MENUTEMP (hand-off folder; a private\n"
               "folder when unset), COMSPEC (command interpreter; default tavcmd), PATH.\n"
               "  --help     show this text\n"
               "  --version  show the version\n");
}

// The folder this program was started from, so the default command
// interpreter is found beside it.
std::string own_folder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string folder(path, static_cast<std::size_t>(n));
  return folder.substr(0, folder.rfind('/'));
}

std::string default_interpreter() {
  std::string beside = own_folder() + "/tavcmd";
  if (launcher_host::host_executable(beside)) return beside;
  return launcher_host::find_on_host_path("tavcmd");
}

// MENUTEMP unset or empty means the user's private hand-off folder, which
// children inherit so that the shell and the launcher agree.
bool settle_menutemp() {
  const char* set = std::getenv("MENUTEMP");
  if (set && *set) return true;
  core::Text folder;
  if (pc::private_temp_dir(folder) != 0) return false;
  return setenv("MENUTEMP", std::string(folder.view()).c_str(), 1) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tail;
  const char* image_name = kDefaultImage;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help") {
      usage(stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("tavloop " TAVLO_VERSION "\n");
      return 0;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "tavloop: unknown option %s\n", argv[i]);
      usage(stderr);
      return 2;
    }
    if (i == 1) image_name = argv[i];
    tail += ' ';
    tail += arg;
  }

  static uint8_t bytes[launcher::kImageSize + 1];
  std::size_t got = 0;
  std::string error;
  if (!launcher_host::read_image_file(image_name, bytes, sizeof bytes, got, error)) {
    std::fprintf(stderr, "tavloop: %s: cannot read the launcher image: %s\n", image_name, error.c_str());
    return 1;
  }
  launcher::ImageFault fault = launcher::check_image({bytes, got});
  if (fault != launcher::ImageFault::None) {
    std::string_view why = launcher::describe(fault);
    std::fprintf(stderr, "tavloop: %s: %.*s\n", image_name, static_cast<int>(why.size()), why.data());
    return 1;
  }
  if (!settle_menutemp()) {
    std::fprintf(stderr, "tavloop: MENUTEMP is not set and the private hand-off folder cannot be made\n");
    return 1;
  }

  launcher::Image image({bytes, got});
  launcher_host::Terminal terminal;
  launcher_host::HostServices services(terminal, argv[0], tail, default_interpreter());
  uint8_t code = launcher::Player(image, services).run();
  terminal.flush();
  return code;
}
