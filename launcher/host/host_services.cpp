#include "launcher/host/host_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/setting_names.h"
#include "launcher/host/batch_safety.h"
#include "launcher/host/children.h"
#include "launcher/runtime/player.h"
#include "launcher/runtime/run_program.h"
#include "platform/host/dos_names.h"
#include "platform/host/host_process.h"
#include "platform/host/path_trust.h"
#include "platform/host/program_search.h"
#include "platform/host/unfinished.h"
#include "platform/pc.h"

extern char** environ;

namespace launcher {
namespace {

constexpr std::string_view kForeign = ": a DOS program; it cannot run on this host";
constexpr std::string_view kLineEnd = "\r\n";

// The argument of a direct start: the tail without its one leading blank,
// so that the child's command tail (" " + each argument) reads it back.
std::string_view direct_argument(std::string_view args) {
  if (!args.empty() && args.front() == ' ') args.remove_prefix(1);
  return args;
}

// True when the name's extension is .BAT, in any letter case.
bool names_batch(std::string_view name) {
  std::string_view ext = name.substr(launcher::extension_place(name));
  return ext.size() == 4 && ext[0] == '.' && core::upper(ext[1]) == 'B' && core::upper(ext[2]) == 'A' &&
         core::upper(ext[3]) == 'T';
}

std::string menutemp() {
  const char* value = std::getenv(core::setting::kMenuTemp.data());
  return value ? value : "";
}

}  // namespace

HostServices::HostServices(Terminal& terminal, std::string program, std::string tail, std::string interpreter,
                           std::string shell_tail, const LaunchLog& log, host::session_lock::Session session)
    : terminal_(terminal),
      program_(std::move(program)),
      tail_(std::move(tail)),
      interpreter_(std::move(interpreter)),
      shell_tail_(std::move(shell_tail)),
      path_folders_(host::path_folders()),
      log_(log),
      session_(session) {}

bool HostServices::environment_entry(std::size_t index, std::string_view& entry) {
  for (std::size_t i = 0; i <= index; ++i)
    if (!environ[i]) return false;
  entry = environ[index];
  return true;
}

bool HostServices::file_exists(std::string_view name) { return pc::find_first(name, 0) == pc::kOk; }

int HostServices::current_drive() { return pc::current_drive(); }

void HostServices::select_drive(int drive) { pc::select_drive(drive); }

void HostServices::current_dir(int drive, core::Text& path) {
  if (pc::current_dir(drive + 1, path) != pc::kOk) path.clear();
}

// The PATH folders are absolute host paths; one that no drive holds, or
// whose DOS name is too long for a path, is passed over.
bool HostServices::path_folder(std::size_t index, core::Text& folder) {
  if (index >= path_folders_.size()) return false;
  std::string dos = host::dos_path(path_folders_[index]);
  folder.assign(dos.size() < core::Text::kMax ? std::string_view(dos) : std::string_view());
  return true;
}

bool HostServices::bare_program_exists(std::string_view path) {
  return file_exists(path) && host::host_executable(host::host_path(path));
}

bool HostServices::stop_requested() { return host::ending_signal() != 0 || !shell_failure_.empty(); }

bool HostServices::run(const std::string& host, std::string_view first, std::string_view second, uint8_t& exit_code,
                       int& start_error, host::KeptOutput* error_output) {
  terminal_.hand_over();
  bool ran = run_child(host, first, second, exit_code, error_output);
  start_error = ran ? 0 : errno;
  terminal_.take_back();
  return ran;
}

// The menu shell is the program the step list starts with the shell's
// command tail; any exit code but 0 means it could not start, except the
// one that says it had no menu to show, after which the steps go on. Its screen
// goes to the terminal, its standard error into shell_error_output_.
launcher::Started HostServices::run_direct(std::string_view path, std::string_view args, uint8_t& exit_code) {
  std::string host = host::host_path(path);
  bool shell = args == shell_tail_;
  if (shell) {
    shell_ran_ = true;
    interpreter_named_ = false;
  }
  bool ran = false;
  int start_error = 0;
  if (!host::host_executable(host)) {
    terminal_.write_output(host);
    terminal_.write_output(kForeign);
    terminal_.write_output(kLineEnd);
    if (shell) shell_failure_ = "the menu shell " + host + " is a DOS program; it cannot run on this host";
  } else {
    ran = run(host, direct_argument(args), {}, exit_code, start_error, shell ? &shell_error_output_ : nullptr);
    if (shell && !ran && !host::ending_signal())
      shell_failure_ = "the menu shell " + host + " could not be started: " + std::strerror(start_error);
    if (shell && ran && exit_code == host::kUnfinished) shell_showed_no_menu_ = true;
    else if (shell && ran && exit_code != 0)
      shell_failure_ = "the menu shell " + host + " ended with exit code " + std::to_string(exit_code);
  }
  launch_ended(ran, exit_code);
  return ran ? launcher::Started::Ran : launcher::Started::Failed;
}

// COMSPEC may hold a host path ("/..."), a DOS name (with "\" or a drive),
// or a bare name looked up along the host's PATH; unset, the default.
std::string HostServices::interpreter_path(std::string_view comspec) {
  if (comspec.empty()) return interpreter_;
  if (comspec.front() == '/') return std::string(comspec);
  if (comspec.find('\\') != std::string_view::npos || comspec.find(':') != std::string_view::npos)
    return host::host_path(comspec);
  return host::find_host_program(comspec);
}

launcher::Started HostServices::run_interpreter(std::string_view comspec, std::string_view args) {
  std::string host = interpreter_path(comspec);
  std::string_view first = args, rest;
  if (args.size() >= 2 && args[0] == '/' && (args[1] == 'C' || args[1] == 'c') && (args.size() == 2 || args[2] == ' ')) {
    first = "/C";
    rest = args.substr(args.size() > 2 ? 3 : 2);
  }
  // One that is not there is named below as one that could not be started.
  struct stat st;
  bool there = !host.empty() && stat(host.c_str(), &st) == 0;
  std::string refused = there ? host::path_trust::refusal(host, session_.rule()) : std::string();
  if (!refused.empty()) {
    launch_ended(false, 0);
    log_.refused_program(host, refused);
    if (!interpreter_named_) tell_until_key("tavloop: the command interpreter " + host + " is not run: " + refused);
    interpreter_named_ = true;
    return launcher::Started::Failed;
  }
  uint8_t exit_code = 0;
  int start_error = ENOENT;
  bool ran = !host.empty() && run(host, first, rest, exit_code, start_error);
  launch_ended(ran, exit_code);
  if (!ran && !host::ending_signal()) interpreter_failed(comspec, host, start_error);
  return ran ? launcher::Started::Ran : launcher::Started::Failed;
}

// Named once between two runs of the shell, and held on the screen until a
// key, since the shell's screen would cover it at once.
void HostServices::interpreter_failed(std::string_view comspec, const std::string& host, int start_error) {
  if (interpreter_named_) return;
  interpreter_named_ = true;
  std::string line = "tavloop: ";
  if (host.empty() && comspec.empty())
    line += "no command interpreter: COMSPEC is not set, and there is no tavcmd beside tavloop or along PATH";
  else if (host.empty())
    line += "the command interpreter " + std::string(comspec) + " (COMSPEC) is not a program along PATH";
  else
    line += "the command interpreter " + host + (comspec.empty() ? std::string(" (COMSPEC unset)") : " (COMSPEC)") +
            " could not be started: " + std::strerror(start_error);
  tell_until_key(line);
}

void HostServices::tell_until_key(const std::string& line) {
  terminal_.write_output(line);
  terminal_.write_output(kLineEnd);
  terminal_.read_key(launcher::kDefaultPrompt);
  terminal_.write_output(kLineEnd);
}

// Whatever the name of a batch file resolves to (the batch, or a .COM,
// .EXE or bare program of that name beside it), and any .BAT, runs only
// when it is the user's own and nobody else can replace it, locked session
// or not; any other program only when the session's rule lets it.
bool HostServices::program_may_run(std::string_view name, std::string_view path) {
  bool batch = names_batch(path);
  bool launch = names_batch(name);
  std::string host = host::host_path(path);
  if (!batch && !launch) {
    std::string refused = host::path_trust::refusal(host, session_.rule());
    if (refused.empty()) return true;
    log_.refused_program(host, refused);
    refusal_ = host + ": not run: " + refused;
    return false;
  }
  std::string reason = batch_refusal(host);
  if (!reason.empty()) {
    log_.refused(host, reason);
    terminal_.write_output(host);
    terminal_.write_output(": not run: ");
    terminal_.write_output(reason);
    terminal_.write_output("; only your own launch batch, which nobody else can change, is run");
    terminal_.write_output(kLineEnd);
    return false;
  }
  if (launch) {
    launching_ = true;
    launch_ = read_launch(batch ? host : std::string(), menutemp());
    if (!batch) launch_.command = host;
    launch_start_ = std::chrono::steady_clock::now();
  }
  return true;
}

void HostServices::launch_ended(bool ran, uint8_t exit_code) {
  if (!launching_) return;
  launching_ = false;
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - launch_start_;
  log_.launch(launch_, ran ? exit_code : -1, took.count());
}

}  // namespace launcher
