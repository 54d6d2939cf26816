/*
 * Builds a headless machine with a menu and a hand-off folder, puts files on it and runs the shell
 * there on timed keys. FreshInstallation comes first, as it resets the machine. Menus are written
 * under the one key SystemKey gives.
 */
#include "tests/fuzz/shell_machine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/headless/headless.h"
#include "shell/shell.h"

namespace fuzz {

void FreshInstallation() {
  headless::reset();
  pc::make_dir("C:\\MENUS", pc::Access::Shared);
  pc::make_dir("C:\\TEMP", pc::Access::Private);
  headless::set_env("MENUFILE", "C:\\MENUS");
  headless::set_env("MENUTEMP", "C:\\TEMP");
}

std::string_view SystemKey() {
  // Made on the first call and kept, so the returned view stays valid.
  static core::Text key = [] {
    core::Text text, error;
    if (!menu::ScrambleKey(text, error)) std::abort();
    return text;
  }();
  return key.view();
}

void WriteBytes(std::string_view dos_name, std::string_view bytes) {
  std::FILE* file = std::fopen(headless::host_path(dos_name).c_str(), "wb");
  if (!file) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void WriteMenu(std::string_view dos_name, const menu::MenuTable& table) {
  if (menu::WriteMenuFile(dos_name, table, SystemKey()) != pc::kOk) std::abort();
}

void RunShellWithKeys(std::initializer_list<pc::KeyStroke> keys) {
  uint32_t at = 1000;
  for (pc::KeyStroke key : keys) {
    headless::key_at(at, key.ascii, key.scan);
    at += 400;
  }
  // Two keys go in at 1000 and 1400, leaving at = 1800, so Alt-X follows at 7800 and 13800.
  headless::key_at(at + 6000, kAltX.ascii, kAltX.scan);
  headless::key_at(at + 12000, kAltX.ascii, kAltX.scan);
  if (headless::run(shell::RunShell) != 0) std::abort();
}

}  // namespace fuzz
