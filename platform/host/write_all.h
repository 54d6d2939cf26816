// Writing a whole byte string to a terminal, pipe or file.
#pragma once

#include <cstddef>

namespace host {

// Writes all size bytes to fd, again after an interruption; stops at the first
// other failure. Async-signal-safe: it only calls write(2).
void write_all(int fd, const char* data, std::size_t size);

}  // namespace host
