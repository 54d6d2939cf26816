/*
 * Opens the image, puts the open file to the trust rule and only then reads it into the caller's
 * buffer.
 */
#include "launcher/host/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/dos_names.h"
#include "platform/host/failure.h"

namespace launcher {

namespace {

bool unreadable(std::string* error, int err) {
  return host::failed(error, std::string("cannot read the launcher image: ") + std::strerror(err));
}

}  // namespace

bool read_image_file(std::string_view name, host::path_trust::Rule rule, uint8_t* bytes, std::size_t size,
                     std::size_t& got, std::string* error) {
  std::string path = host::file_host_path(name);
  struct stat st;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || fstat(fd, &st) != 0) {
    const int err = errno;
    if (fd >= 0) close(fd);
    return unreadable(error, err);
  }
  // st comes from the open descriptor, so it describes the very file read below, even if the name
  // leads elsewhere by now.
  std::string refused = host::path_trust::refusal(path, rule, &st);
  if (!refused.empty()) {
    close(fd);
    return host::failed(error, "refused: " + refused);
  }
  got = 0;
  // One read may give fewer bytes than asked, so this goes on until the buffer is full or the file
  // ends; a short file is no error here.
  while (got < size) {
    ssize_t n = read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      close(fd);
      return unreadable(error, err);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  return true;
}

}  // namespace launcher
