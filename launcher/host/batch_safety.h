// Whether a launch batch may run: only the user's own, which nobody else can
// change or replace.
#pragma once

#include <string>

namespace launcher {

// Empty when the host file at path is a regular file (not a link) owned by
// this user, writable by nobody else, in a folder that nobody else can
// change, and nobody but root and the user can replace it or a folder on
// its path (path_trust); otherwise the reason it may not run.
std::string batch_refusal(const std::string& path);

}  // namespace launcher
