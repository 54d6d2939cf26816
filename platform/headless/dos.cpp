// The DOS side of the headless machine: environment, date, command tail,
// program exit, and files in a temporary folder that is drive C:.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/headless/machine.h"
#include "platform/host/dos_names.h"
#include "platform/host/unfinished.h"

namespace headless::detail {
namespace {

// Never destroyed, so that the clean-up at process exit can still read it.
std::string& root_folder() {
  static std::string* root = new std::string;
  return *root;
}

void remove_root() {
  std::string& root = root_folder();
  if (root.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  root.clear();
}

}  // namespace

// The folder of the previous machine goes away, also at the end of the
// test process; the private hand-off folder lies inside it as C:\TEMP.
void reset_files() {
  static bool cleanup_registered = false;
  if (!cleanup_registered) {
    std::atexit(remove_root);
    cleanup_registered = true;
  }
  remove_root();
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/tavlo-headless-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("headless: cannot make a temporary folder under " + pattern);
  root_folder() = pattern;
  host::clear_drives();
  host::set_follow_process_dir(false);
  host::map_drive('C', pattern);
  host::set_private_temp_folder(pattern + "/TEMP");
  pc::select_drive(2);
}

}  // namespace headless::detail

namespace headless {

void set_env(std::string_view name, std::string_view value) {
  auto& env = detail::machine().env;
  for (auto& entry : env)
    if (entry.first == name) {
      entry.second = value;
      return;
    }
  env.emplace_back(name, value);
}

void unset_env(std::string_view name) {
  auto& env = detail::machine().env;
  for (auto it = env.begin(); it != env.end(); ++it)
    if (it->first == name) {
      env.erase(it);
      return;
    }
}

void set_command_tail(std::string_view tail) { detail::machine().tail = tail; }

void set_date(int year, int month, int day) {
  detail::machine().date = pc::Date{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day)};
}

std::string host_root() { return detail::root_folder(); }

std::string failure() { return detail::machine().failure; }

const std::vector<std::string>& hints() { return detail::machine().hints; }

std::string host_path(std::string_view dos_name) { return host::host_path(dos_name); }

void map_drive(char letter, std::string host_folder) { host::map_drive(letter, host_folder); }

}  // namespace headless

namespace pc {

Date system_date() { return headless::detail::machine().date; }

bool env_get(std::string_view name, core::Text& value) {
  value.clear();
  for (const auto& entry : headless::detail::machine().env)
    if (entry.first == name) {
      value.assign(entry.second);
      return true;
    }
  return false;
}

void command_tail(core::Text& tail) { tail.assign(headless::detail::machine().tail); }

void program_exit(uint8_t code) { throw headless::ProgramExit{code}; }

void program_fail(std::string_view reason) {
  headless::detail::machine().failure = reason;
  throw headless::ProgramExit{1};
}

void program_hint(std::string_view hint) { headless::detail::machine().hints.emplace_back(hint); }

uint8_t unfinished_exit_code() { return host::kUnfinished; }

}  // namespace pc
