/*
 * Builds one-line log entries and hands them to syslog(3) once configure has switched logging on.
 * configure looks the user up once and keeps the field for line to put into each entry; until then
 * line drops what it is given. line adds the fields as they are, so refused_program passes its
 * values through quoted first.
 */
#include "platform/host/system_log.h"

#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdlib>

#include "core/text.h"
#include "platform/host/failure.h"

namespace host {
namespace {

int syslog_priority(LogPriority priority) {
  switch (priority) {
    case LogPriority::Info:
      return LOG_INFO;
    case LogPriority::Warning:
      return LOG_WARNING;
    case LogPriority::Error:
      break;
  }
  return LOG_ERR;
}

}  // namespace

std::string quoted(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : value) {
    // Where char is signed, a byte such as 0xE9 would be negative and give a wrong index into
    // kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < ' ' || byte > '~') {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Read directly, so that a statically linked program needs no name
// service library.
std::string user_field() {
  std::string uid = std::to_string(geteuid());
  int fd = open("/etc/passwd", O_RDONLY | O_CLOEXEC);
  std::string entry;
  char chunk[4096];
  ssize_t got;
  // An entry may run across two reads, so it is carried from one chunk to the next.
  while (fd >= 0 && (got = read(fd, chunk, sizeof chunk)) > 0) {
    for (ssize_t i = 0; i < got; ++i) {
      if (chunk[i] != '\n') {
        entry += chunk[i];
        continue;
      }
      // In "ann:x:1000:100" the colons stand at 3, 5 and 10, so the uid is the 4 characters from
      // 6.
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

std::string client_address() {
  const char* value = std::getenv("SSH_CONNECTION");
  std::string connection = value ? value : "";
  std::string address = connection.substr(0, connection.find(' '));
  return address.empty() ? "local" : address;
}

bool SystemLog::configure(std::string* error) {
  const char* value = std::getenv("TAVLOG");
  if (!value || !*value) return true;
  std::string setting(value);
  for (char& c : setting) c = static_cast<char>(core::upper(c));
  if (setting != "SYSLOG")
    return host::failed(error,
                        "TAVLOG=" + std::string(value) + " is not a way to log: set TAVLOG=syslog, or leave it unset");
  on_ = true;
  user_ = user_field();
  // openlog may keep the pointer instead of a copy, so the ident is a literal, which lives as long
  // as the program.
  openlog("tavloop", LOG_PID, LOG_USER);
  return true;
}

void SystemLog::line(LogPriority priority, std::string_view what, const std::string& fields) const {
  // quoted leaves "%" as it is; the "%s" format keeps syslog from reading it as a directive.
  if (on_) syslog(syslog_priority(priority), "%s", (std::string(what) + " " + user_ + " " + fields).c_str());
}

void SystemLog::refused_program(std::string_view program, std::string_view reason) const {
  line(LogPriority::Warning, "refused", "program=" + quoted(program) + " reason=" + quoted(reason));
}

}  // namespace host
