#include "launcher/host/host_services.h"

#include <unistd.h>

#include <utility>

#include "launcher/host/batch_safety.h"
#include "launcher/host/children.h"
#include "platform/host/dos_names.h"
#include "platform/pc.h"

extern char** environ;

namespace launcher_host {
namespace {

constexpr std::string_view kForeign = ": a DOS program; it cannot run on this host\r\n";

// The argument of a direct start: the tail without its one leading blank,
// so that the child's command tail (" " + each argument) reads it back.
std::string_view direct_argument(std::string_view args) {
  if (!args.empty() && args.front() == ' ') args.remove_prefix(1);
  return args;
}

}  // namespace

HostServices::HostServices(Terminal& terminal, std::string program, std::string tail, std::string interpreter)
    : terminal_(terminal), program_(std::move(program)), tail_(std::move(tail)), interpreter_(std::move(interpreter)) {}

bool HostServices::environment_entry(std::size_t index, std::string_view& entry) {
  for (std::size_t i = 0; i <= index; ++i)
    if (!environ[i]) return false;
  entry = environ[index];
  return true;
}

bool HostServices::file_exists(std::string_view name) { return pc::find_first(name, 0) == 0; }

int HostServices::current_drive() { return pc::current_drive(); }

void HostServices::select_drive(int drive) { pc::select_drive(drive); }

void HostServices::current_dir(int drive, core::Text& path) {
  if (pc::current_dir(drive + 1, path) != 0) path.clear();
}

// Host folders of PATH are absolute host paths; one that no drive holds is
// passed over, a relative one is taken as a DOS name.
void HostServices::path_folder(std::string_view entry, core::Text& folder) {
  folder.assign(entry.front() == '/' ? std::string_view(dos_names::dos_path(std::string(entry))) : entry);
}

bool HostServices::bare_program_exists(std::string_view path) {
  return file_exists(path) && host_executable(dos_names::host_path(path));
}

bool HostServices::run(const std::string& host, std::string_view first, std::string_view second, uint8_t& exit_code) {
  terminal_.hand_over();
  bool ran = run_child(host, first, second, exit_code);
  terminal_.take_back();
  return ran;
}

launcher::Started HostServices::run_direct(std::string_view path, std::string_view args, uint8_t& exit_code) {
  std::string host = dos_names::host_path(path);
  if (!host_executable(host)) {
    terminal_.write_output(host);
    terminal_.write_output(kForeign);
    return launcher::Started::Failed;
  }
  return run(host, direct_argument(args), {}, exit_code) ? launcher::Started::Ran : launcher::Started::Failed;
}

// COMSPEC may hold a host path ("/..."), a DOS name (with "\" or a drive),
// or a bare name looked up along the host's PATH; unset, the default.
std::string HostServices::interpreter_path(std::string_view comspec) {
  if (comspec.empty()) return interpreter_;
  if (comspec.front() == '/') return std::string(comspec);
  if (comspec.find('\\') != std::string_view::npos || comspec.find(':') != std::string_view::npos)
    return dos_names::host_path(comspec);
  return find_on_host_path(comspec);
}

void HostServices::run_interpreter(std::string_view comspec, std::string_view args) {
  std::string host = interpreter_path(comspec);
  if (host.empty()) return;
  std::string_view first = args, rest;
  if (args.size() >= 2 && args[0] == '/' && (args[1] == 'C' || args[1] == 'c') && (args.size() == 2 || args[2] == ' ')) {
    first = "/C";
    rest = args.substr(args.size() > 2 ? 3 : 2);
  }
  uint8_t ignored = 0;
  run(host, first, rest, ignored);
}

bool HostServices::batch_may_run(std::string_view path) {
  std::string host = dos_names::host_path(path);
  std::string_view reason = batch_refusal(host);
  if (reason.empty()) return true;
  terminal_.write_output(host);
  terminal_.write_output(": not run: ");
  terminal_.write_output(reason);
  terminal_.write_output("; only your own launch batch, which nobody else can change, is run\r\n");
  return false;
}

}  // namespace launcher_host
