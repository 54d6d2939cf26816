#include "launcher/host/log_fields.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace launcher_host {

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

// The client's address: the first word of SSH_CONNECTION ("address port
// server-address server-port"); "local" without one.
std::string client_address() {
  const char* value = std::getenv("SSH_CONNECTION");
  std::string connection = value ? value : "";
  std::string address = connection.substr(0, connection.find(' '));
  return address.empty() ? "local" : address;
}

}  // namespace launcher_host
