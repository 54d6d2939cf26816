// What the installer says when one of its files cannot be written. Both
// files are written whole or not at all (tk::ReplaceFile), so a failed write
// never leaves a broken launcher behind.
#pragma once

#include <cstdint>
#include <string_view>

namespace setup {

// The message shown for a failed status: "Disk full" for a write fault (a
// full disk), "Path/File access error" for every other one.
std::string_view failure_message(int16_t status);

}  // namespace setup
