#include "launcher/host/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/dos_names.h"

namespace launcher {

ImageRead read_image_file(std::string_view name, host::path_trust::Rule rule, uint8_t* bytes, std::size_t size,
                          std::size_t& got, std::string& error) {
  std::string path = host::file_host_path(name);
  struct stat st;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    if (fd >= 0) close(fd);
    return ImageRead::Unreadable;
  }
  error = host::path_trust::refusal(path, rule, &st);
  if (!error.empty()) {
    close(fd);
    return ImageRead::Refused;
  }
  got = 0;
  while (got < size) {
    ssize_t n = read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      close(fd);
      return ImageRead::Unreadable;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  return ImageRead::Read;
}

}  // namespace launcher
