// The log line of a log-in that tavlo-login refuses, written through
// syslog(3) (ident "tavlo-login", facility user) whatever TAVLOG says: the
// file that would say it may be the one that is wrong.
#pragma once

#include <string_view>

namespace login {

// One warning: the user, where from (SSH_CONNECTION's client address or
// "local") and why, in the words told on standard error.
void log_refused(std::string_view why);

}  // namespace login
