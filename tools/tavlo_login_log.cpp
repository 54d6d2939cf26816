#include "tools/tavlo_login_log.h"

#include <syslog.h>

#include <string>

#include "launcher/host/log_fields.h"

namespace tavlo_login {

void log_refused(std::string_view why) {
  std::string text = "refused " + launcher_host::user_field() + " from=" + launcher_host::quoted(launcher_host::client_address()) +
                     " reason=" + launcher_host::quoted(why);
  openlog("tavlo-login", LOG_PID, LOG_USER);
  syslog(LOG_WARNING, "%s", text.c_str());
  closelog();
}

}  // namespace tavlo_login
