// The one form of a hosted operation that can fail with a reason:
//
//   [[nodiscard]] bool operation(..., std::string* error);
//
// true when it succeeded; false when it failed, with the reason in *error.
// A caller that does not want the reason passes nullptr. (Freestanding code
// answers with a pc::Status instead.)
#pragma once

#include <string>
#include <utility>

namespace host {

// False, with reason put in *error when error is not nullptr: a failing
// operation ends with `return host::failed(error, reason);`.
inline bool failed(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

}  // namespace host
