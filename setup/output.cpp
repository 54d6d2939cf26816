/*
 * Maps a failed write's status to one of two fixed texts.
 */
#include "setup/output.h"

#include "platform/pc.h"

namespace setup {

std::string_view failure_message(int16_t status) {
  return status == pc::kWriteFault ? std::string_view("Disk full") : std::string_view("Path/File access error");
}

}  // namespace setup
