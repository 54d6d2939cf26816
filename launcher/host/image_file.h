// Reading a launcher image file from the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace launcher_host {

// Reads at most size bytes of the file called name (a host path, or a DOS
// name matched without regard to letter case) into bytes; false with the
// reason in error when it cannot be read. got may reach size only when the
// file holds that many bytes or more.
bool read_image_file(std::string_view name, uint8_t* bytes, std::size_t size, std::size_t& got, std::string& error);

}  // namespace launcher_host
