// Whether a batch file may run: only the user's own, which nobody else can change.
#pragma once

#include <string>
#include <string_view>

namespace launcher_host {

// Empty when the host file at path is a regular file (not a link) owned by
// this user, writable by nobody else, in a folder that nobody else can
// change; otherwise the reason it may not run.
std::string_view batch_refusal(const std::string& path);

}  // namespace launcher_host
