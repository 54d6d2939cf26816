#include "launcher/host/launch_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/text.h"
#include "menu/handoff_files.h"
#include "menu/menufile.h"
#include "menu/returnfile.h"
#include "platform/host/dos_names.h"

namespace launcher_host {
namespace {

constexpr std::size_t kLongestBatch = 2048;        // six lines of at most 255 characters and their line ends
constexpr std::string_view kCd = "cd ";

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

bool starts_with(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The lines of the launch batch, read no further than a batch can be long.
std::vector<std::string> batch_lines(const std::string& batch) {
  std::vector<std::string> lines;
  int fd = open(batch.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return lines;
  struct stat st;
  char bytes[kLongestBatch];
  ssize_t got = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? read(fd, bytes, sizeof bytes) : -1;
  close(fd);
  std::string_view text(bytes, got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!text.empty()) {
    std::size_t end = text.find("\r\n");
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
  }
  return lines;
}

// Line 1 of the return-state file as the shell reads it; "" when there is
// none to read.
std::string menu_name(const std::string& menutemp) {
  core::Text key, error;
  if (!shell::ScrambleKey(key, error)) return {};
  shell::ReturnState state;
  static_cast<void>(shell::ReadReturnFile(menutemp + "\\" + std::string(shell::kReturnFile), key.view(), state));  // unreadable: the name stays ""
  return std::string(state.menu_name.view());
}

// A value as it goes into the log: in quotes, a quote escaped, control
// characters as "?".
std::string quoted(std::string_view value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += "\\\"";
    else out += static_cast<unsigned char>(c) < ' ' || c == 127 ? '?' : c;
  }
  return out + "\"";
}

// The user's name from the password file ("name:password:uid:..."), else the number.
std::string user_field() {
  std::string uid = std::to_string(geteuid());
  int fd = open("/etc/passwd", O_RDONLY | O_CLOEXEC);
  std::string entry;
  char chunk[4096];
  ssize_t got;
  while (fd >= 0 && (got = read(fd, chunk, sizeof chunk)) > 0) {
    for (ssize_t i = 0; i < got; ++i) {
      if (chunk[i] != '\n') {
        entry += chunk[i];
        continue;
      }
      std::size_t first = entry.find(':'), second = entry.find(':', first + 1), third = entry.find(':', second + 1);
      if (third != std::string::npos && entry.substr(second + 1, third - second - 1) == uid) {
        close(fd);
        return "user=" + entry.substr(0, first);
      }
      entry.clear();
    }
  }
  if (fd >= 0) close(fd);
  return "uid=" + uid;
}

}  // namespace

Launch read_launch(const std::string& batch, const std::string& menutemp) {
  Launch launch;
  launch.menu = menu_name(menutemp);
  std::vector<std::string> lines = batch_lines(batch);
  constexpr std::size_t kEchoLine = 2, kDriveLine = 3, kCdLine = 4, kProgramLines = 6;
  if (lines.size() > kEchoLine) {
    std::string_view echo = lines[kEchoLine];
    if (starts_with(echo, shell::kLoadingEcho) && echo.size() >= shell::kLoadingEcho.size() + shell::kLoadingEnd.size() &&
        echo.substr(echo.size() - shell::kLoadingEnd.size()) == shell::kLoadingEnd)
      launch.entry = echo.substr(shell::kLoadingEcho.size(), echo.size() - shell::kLoadingEcho.size() - shell::kLoadingEnd.size());
  }
  if (!lines.empty()) launch.command = trimmed(lines.back());
  if (lines.size() == kProgramLines && starts_with(lines[kCdLine], kCd))
    launch.location = std::string(trimmed(lines[kDriveLine])) + std::string(trimmed(lines[kCdLine].substr(kCd.size())));
  return launch;
}

bool LaunchLog::configure(std::string& error) {
  const char* value = std::getenv("TAVLOG");
  if (!value || !*value) return true;
  std::string setting(value);
  for (char& c : setting) c = static_cast<char>(core::upper(c));
  if (setting != "SYSLOG") {
    error = "TAVLOG=" + std::string(value) + " is not a way to log: set TAVLOG=syslog, or leave it unset";
    return false;
  }
  on_ = true;
  user_ = user_field();
  openlog("tavloop", LOG_PID, LOG_USER);
  return true;
}

void LaunchLog::line(int priority, const std::string& text) const {
  if (on_) syslog(priority, "%s", text.c_str());
}

void LaunchLog::launch(const Launch& launch, int exit_code, double seconds) const {
  char ran[48];
  std::snprintf(ran, sizeof ran, " seconds=%.1f", seconds);
  line(LOG_INFO, "launch " + user_ + " menu=" + quoted(launch.menu) + " entry=" + quoted(launch.entry) +
                     " command=" + quoted(launch.command) + " location=" + quoted(launch.location) +
                     " exit=" + (exit_code < 0 ? std::string("not-started") : std::to_string(exit_code)) + ran);
}

void LaunchLog::refused(std::string_view batch, std::string_view reason) const {
  line(LOG_WARNING, "refused " + user_ + " batch=" + quoted(batch) + " reason=" + quoted(reason));
}

void LaunchLog::failure(std::string_view reason) const {
  line(LOG_ERR, "failure " + user_ + " reason=" + quoted(reason));
}

}  // namespace launcher_host
