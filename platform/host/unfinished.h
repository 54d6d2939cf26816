// The exit code a host program ends with when it ran to its end without
// doing its work, for a reason it showed and gave as a hint: the menu shell
// with no menu it could read. The launcher tells it from a failed start (1)
// and ends with it too.
#pragma once

#include <cstdint>

namespace host {

constexpr uint8_t kUnfinished = 5;

}  // namespace host
