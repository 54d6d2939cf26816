/*
 * Builds the whole refusal line first and hands it to syslog as a "%s" argument, so percent signs
 * in it stay plain text.
 */
#include "login/log.h"

#include <syslog.h>

#include <string>

#include "platform/host/system_log.h"

namespace login {

void log_refused(std::string_view why) {
  std::string text = "refused " + host::user_field() + " from=" + host::quoted(host::client_address()) +
                     " reason=" + host::quoted(why);
  openlog("tavlo-login", LOG_PID, LOG_USER);
  syslog(LOG_WARNING, "%s", text.c_str());
  closelog();
}

}  // namespace login
