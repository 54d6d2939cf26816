// Reading a launcher image file from the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/path_trust.h"

namespace launcher {

enum class ImageRead : uint8_t {
  Read,        // got bytes are in bytes
  Unreadable,  // error says why it cannot be read
  Refused,     // it does not pass the rule: error says why
};

// Reads at most size bytes of the file called name (a host path, or a DOS
// name matched without regard to letter case) into bytes, when the file
// passes rule (the image decides what the session runs). got may reach
// size only when the file holds that many bytes or more.
ImageRead read_image_file(std::string_view name, host::path_trust::Rule rule, uint8_t* bytes, std::size_t size,
                          std::size_t& got, std::string& error);

}  // namespace launcher
