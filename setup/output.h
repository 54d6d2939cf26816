// Output files written whole or not at all: the content goes to a temporary
// name in the same folder, which then replaces the old file in one step, so
// a failed write never leaves a broken launcher behind.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc.h"

namespace setup {

// Writes the content into an open file; a DOS status (0 when all went well).
using ContentWriter = int16_t (*)(pc::FileHandle file, const void* context);

// Creates temp_name, lets write fill it, closes it and renames it over
// final_name. On any failure the temporary file is removed, the old
// final_name stays as it was, and the failing status is returned.
int16_t replace_file(std::string_view final_name, std::string_view temp_name, ContentWriter write,
                     const void* context);

// The message shown for a failed status: "Disk full" for a write fault (a
// full disk), "Path/File access error" for every other one.
std::string_view failure_message(int16_t status);

}  // namespace setup
