// tavsetup: writes the launcher TAVLOOP.COM (and TAVLOOP.TAB with /SRC) in
// the current directory, with the two header lines typed in.
#include <unistd.h>

#include <span>
#include <string_view>

#include "core/text.h"
#include "platform/pc.h"
#include "platform/program.h"
#include "setup/flow.h"
#include "tavloop_hex.h"

namespace {

constexpr std::size_t held_digits() {
  std::size_t total = 0;
  for (const char* piece : launcher_image::kPieces) total += std::string_view(piece).size();
  return total;
}
static_assert(launcher_image::kPieceCount == 206, "the launcher image is held as 206 pieces");
static_assert(held_digits() == 6590, "the held launcher image must be 3,295 bytes");

constexpr std::string_view kUsage =
    "Usage: tavsetup [/SRC]\n"
    "Asks for the two header lines of the menu screen and writes the launcher\n"
    "TAVLOOP.COM into the current directory, with the lines built in.\n"
    "  /SRC       also write the launcher's steps as the script TAVLOOP.TAB\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

void say(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The one word of the tail, or "" when the tail holds something else.
std::string_view only_word(const core::Text& tail) {
  std::string_view s = tail.view();
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

int program_main() {
  core::Text tail;
  pc::command_tail(tail);
  std::string_view word = only_word(tail);
  if (word == "--help") {
    say(kUsage);
    return 0;
  }
  if (word == "--version") {
    say("tavsetup 1.24.1\n");
    return 0;
  }
  return setup::run_installer(std::span<const char* const>(launcher_image::kPieces));
}
