// Reading a launcher image file from the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/path_trust.h"

namespace launcher {

// Reads at most size bytes of the file called name (a host path, or a DOS
// name matched without regard to letter case) into bytes, got of them, when
// the file passes rule (the image decides what the session runs). got may
// reach size only when the file holds that many bytes or more. False, with
// the reason in *error (which may be nullptr), when the file cannot be read
// ("cannot read the launcher image: ...") or does not pass the rule
// ("refused: ...").
[[nodiscard]] bool read_image_file(std::string_view name, host::path_trust::Rule rule, uint8_t* bytes,
                                   std::size_t size, std::size_t& got, std::string* error);

}  // namespace launcher
