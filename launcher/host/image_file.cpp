/*
 * Loads a file into the caller's buffer, trying the name as a host path first and as a DOS name
 * only when stat finds nothing there.
 */
#include "launcher/host/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/dos_names.h"

namespace launcher_host {

bool read_image_file(std::string_view name, uint8_t* bytes, std::size_t size, std::size_t& got, std::string& error) {
  std::string path(name);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    std::string dos = dos_names::host_path(name);
    if (!dos.empty() && stat(dos.c_str(), &st) == 0) path = dos;
  }
  // When neither name was found, path is still the name as given, and this open supplies the
  // reason.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  got = 0;
  // One read may deliver less than asked for, so reading goes on until the buffer is full or the
  // file ends.
  while (got < size) {
    ssize_t n = read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  return true;
}

}  // namespace launcher_host
