/*
 * Gathers what the hand-off files and the environment tell of a launch, and formats the launcher's
 * log lines. read_launch fills a Launch from the return-state file, MENUFILE and the launch batch;
 * the LaunchLog methods turn such values into quoted fields and pass each line to log_.
 * session_started must come before session_ended, which uses the from field and the start time it
 * stored.
 */
#include "launcher/host/launch_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/chars.h"
#include "core/setting_names.h"
#include "core/text.h"
#include "launcher/host/exit_codes.h"
#include "menu/handoff_files.h"
#include "menu/menufile.h"
#include "menu/returnfile.h"
#include "platform/host/dos_names.h"
#include "platform/host/system_log.h"

namespace launcher {
namespace {

using host::quoted;

// Six full lines take 6 * (255 + 2) = 1542 bytes, so they fit.
constexpr std::size_t kLongestBatch = 2048;        // six lines of at most 255 characters and their line ends
constexpr std::string_view kCd = "cd ";

std::string_view trimmed(std::string_view text) { return core::trim(text, core::is_space_or_control); }

// substr stops at the end of text, so a text shorter than head compares unequal.
bool starts_with(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The lines of the launch batch, read no further than a batch can be long.
std::vector<std::string> batch_lines(const std::string& batch) {
  std::vector<std::string> lines;
  // O_NONBLOCK keeps the open from waiting on a named pipe, and O_NOFOLLOW makes it fail on a
  // symbolic link; the S_ISREG test below then passes regular files only.
  int fd = open(batch.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return lines;
  struct stat st;
  char bytes[kLongestBatch];
  ssize_t got = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? read(fd, bytes, sizeof bytes) : -1;
  close(fd);
  std::string_view text(bytes, got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!text.empty()) {
    std::size_t end = text.find("\r\n");
    // Without a further line end, end is npos and the rest is taken as the last line; a closing
    // line end adds no empty line.
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
  }
  return lines;
}

// Line 1 of the return-state file as the shell reads it; "" when there is
// none to read.
std::string menu_name(const std::string& menutemp) {
  core::Text key, error;
  if (!menu::ScrambleKey(key, error)) return {};
  menu::ReturnState state;
  static_cast<void>(menu::ReadReturnFile(menutemp + "\\" + std::string(menu::kReturnFile), key.view(), state));  // unreadable: the name stays ""
  return std::string(state.menu_name.view());
}

std::string variable(const char* name) {
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  const char* value = std::getenv(name);
  return value ? value : "";
}

// How a session ended, from the player's exit code.
std::string ending(int exit_code) {
  switch (exit_code) {
    case 0:
      return "left the menu";
    case kRefused:
      return "refused";
    case kShellFailed:
      return "the menu shell could not start";
    case kLooping:
      return "damaged launcher image";
    case kNoMenu:
      return "no menu to show";
    default:
      return "exit code " + std::to_string(exit_code);
  }
}

// The lines text holds, joined by "; " into one; of a long text its end,
// which holds the last word, as much as a log line carries well.
std::string joined_lines(std::string_view text) {
  constexpr std::size_t kMostTold = 1024;
  // The cut may fall inside a line, so the first line told can lack its beginning.
  if (text.size() > kMostTold) text.remove_prefix(text.size() - kMostTold);
  std::string out;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Skipped before the separator is added: "one", a blank line and "two" give "one; two".
    if (line.empty()) continue;
    if (!out.empty()) out += "; ";
    out += line;
  }
  return out;
}

}  // namespace

Launch read_launch(const std::string& batch, const std::string& menutemp) {
  Launch launch;
  launch.menu = menu_name(menutemp);
  launch.folder = variable("MENUFILE");
  std::vector<std::string> lines = batch_lines(batch);
  // Indexes count from 0, so kEchoLine 2 is the batch's third line; kProgramLines is a count.
  constexpr std::size_t kEchoLine = 2, kDriveLine = 3, kCdLine = 4, kProgramLines = 6;
  if (lines.size() > kEchoLine) {
    std::string_view echo = lines[kEchoLine];
    // The size test keeps head and end from overlapping; without it the subtractions could wrap
    // below zero on a short line.
    if (starts_with(echo, menu::kLoadingEcho) && echo.size() >= menu::kLoadingEcho.size() + menu::kLoadingEnd.size() &&
        echo.substr(echo.size() - menu::kLoadingEnd.size()) == menu::kLoadingEnd)
      launch.entry = echo.substr(menu::kLoadingEcho.size(), echo.size() - menu::kLoadingEcho.size() - menu::kLoadingEnd.size());
  }
  if (!lines.empty()) launch.command = trimmed(lines.back());
  // Only a six-line batch has the drive and cd lines; "C:" and "cd \GAMES" give "C:\GAMES". Any
  // other batch leaves location empty.
  if (lines.size() == kProgramLines && starts_with(lines[kCdLine], kCd))
    launch.location = std::string(trimmed(lines[kDriveLine])) + std::string(trimmed(lines[kCdLine].substr(kCd.size())));
  return launch;
}

bool LaunchLog::configure(std::string* error) { return log_.configure(error); }

void LaunchLog::session_started() {
  // The steady clock keeps the duration right when the system time is changed during the session.
  started_ = std::chrono::steady_clock::now();
  from_ = "from=" + quoted(host::client_address());
  log_.line(host::LogPriority::Info, "session-start",
            from_ + " menus=" + quoted(variable("MENUFILE")) + " locked=" + (variable("TAVLOCK") == "Y" ? "yes" : "no"));
}

void LaunchLog::session_ended(int exit_code, int sig) const {
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - started_;
  char ran[48];
  std::snprintf(ran, sizeof ran, " seconds=%.1f", took.count());
  // A signal outranks the exit code, which is then not logged.
  std::string how = sig ? "signal " + std::to_string(sig) + " (" + strsignal(sig) + ")" : ending(exit_code);
  log_.line(sig || exit_code ? host::LogPriority::Warning : host::LogPriority::Info, "session-end",
            from_ + ran + " ended=" + quoted(how));
}

void LaunchLog::launch(const Launch& launch, int exit_code, double seconds) const {
  char ran[48];
  std::snprintf(ran, sizeof ran, " seconds=%.1f", seconds);
  // A negative exit_code is written as not-started, so it can't be taken for a program's own code.
  log_.line(host::LogPriority::Info, "launch",
            "menu=" + quoted(launch.menu) + " folder=" + quoted(launch.folder) + " entry=" + quoted(launch.entry) +
                " command=" + quoted(launch.command) + " location=" + quoted(launch.location) +
                " exit=" + (exit_code < 0 ? std::string("not-started") : std::to_string(exit_code)) + ran);
}

void LaunchLog::refused(std::string_view batch, std::string_view reason) const {
  log_.line(host::LogPriority::Warning, "refused", "batch=" + quoted(batch) + " reason=" + quoted(reason));
}

void LaunchLog::refused_program(std::string_view program, std::string_view reason) const {
  log_.refused_program(program, reason);
}

void LaunchLog::failure(std::string_view reason, std::string_view shell_said) const {
  // Text of blank lines alone joins to nothing, and the shell field is then left out.
  std::string said = joined_lines(shell_said);
  log_.line(host::LogPriority::Error, "failure",
            "reason=" + quoted(reason) + (said.empty() ? "" : " shell=" + quoted(said)));
}

}  // namespace launcher
