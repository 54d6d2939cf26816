/*
 * Repeats write(2) from where it stopped, since one call may take fewer bytes.
 */
#include "platform/host/write_all.h"

#include <cerrno>
#include <unistd.h>

namespace host {

void write_all(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write of 0 also stops the loop.
      return;
    }
  }
}

}  // namespace host
