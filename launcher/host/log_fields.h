// The fields that the log lines of the launcher and of tavlo-login share.
#pragma once

#include <string>
#include <string_view>

namespace launcher_host {

// A value as it goes into a log line: in quotes, a quote escaped, control
// characters as "?".
std::string quoted(std::string_view value);

// "user=NAME" for the effective user, from the password file; "uid=N" when
// the user has no name there.
std::string user_field();

// The client's address: the first word of SSH_CONNECTION ("address port
// server-address server-port"); "local" without one.
std::string client_address();

}  // namespace launcher_host
