// tavsetup: writes the launcher TAVLOOP.COM (and TAVLOOP.TAB with /SRC) in
// the current directory, with the two header lines typed in.
#include <span>
#include <string_view>

#include "platform/program.h"
#include "setup/flow.h"
#include "setup/image.h"
#include "tavlo_version.h"
#include "tavloop_hex.h"

namespace {

constexpr std::size_t held_digits() {
  std::size_t total = 0;
  for (const char* piece : launcher_image::kPieces) total += std::string_view(piece).size();
  return total;
}
static_assert(launcher_image::kPieceCount == 206, "the launcher image is held as 206 pieces");
static_assert(held_digits() == setup::kHexDigits, "the held launcher image must be the whole image");

}  // namespace

const ProgramAbout program_about = {
    "Usage: tavsetup [/SRC]\n"
    "Asks for the two header lines of the menu screen and writes the launcher\n"
    "TAVLOOP.COM into the current directory, with the lines built in.\n"
    "  /SRC       also write the launcher's steps as the script TAVLOOP.TAB\n"
    "  --help     show this text\n"
    "  --version  show the version\n",
    "tavsetup " TAVLO_INSTALLER_VERSION "\n",
};

int program_main() {
  return setup::run_installer(std::span<const char* const>(launcher_image::kPieces));
}
