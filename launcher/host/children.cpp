#include "launcher/host/children.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/setting_names.h"
#include "platform/host/host_process.h"

namespace launcher_host {

bool host_executable(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) return false;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char head[4] = {};
  ssize_t n = read(fd, head, sizeof head);
  close(fd);
  if (n >= 2 && head[0] == '#' && head[1] == '!') return true;
  return n == 4 && std::memcmp(head, "\177ELF", 4) == 0;
}

bool run_child(const std::string& path, std::string_view first, std::string_view second, uint8_t& exit_code,
               host_process::KeptOutput* error_output) {
  std::string a(first), b(second);
  char* argv[4] = {const_cast<char*>(path.c_str()), nullptr, nullptr, nullptr};
  int argc = 1;
  if (!a.empty()) argv[argc++] = a.data();
  if (!b.empty()) argv[argc++] = b.data();

  int code = host_process::run_and_wait(path.c_str(), argv, error_output);
  if (code < 0) return false;
  exit_code = static_cast<uint8_t>(code);
  return true;
}

std::string find_on_host_path(std::string_view name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string_view::npos) return std::string(name);
  const char* list = std::getenv(core::setting::kPath.data());
  std::string_view folders = list ? list : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    std::size_t end = folders.find(':');
    std::string_view folder = folders.substr(0, end);
    std::string candidate = folder.empty() ? std::string(".") : std::string(folder);
    candidate += '/';
    candidate += name;
    if (host_executable(candidate)) return candidate;
    if (end == std::string_view::npos) return {};
    folders.remove_prefix(end + 1);
  }
}

}  // namespace launcher_host
