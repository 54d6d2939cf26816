/*
 * Turns the TAVLOCK value into one flag, from which both the trust rule and the search mode
 * follow, so the two always agree.
 */
#include "platform/host/session_lock.h"

#include <cstdlib>

#include "platform/host/failure.h"

namespace host::session_lock {

host::path_trust::Rule Session::rule() const {
  return locked ? host::path_trust::Rule::NobodyButRootCanReplace : host::path_trust::Rule::OthersCannotReplace;
}

host::Search Session::search() const {
  return locked ? host::Search::Locked : host::Search::Open;
}

bool read(Session& session, std::string* error) {
  const char* value = std::getenv(std::string(kVariable).c_str());
  std::string_view text = value ? value : "";
  // The comparison is exact: "y" sets locked to false and then ends in the error below.
  session.locked = text == kLocked;
  if (text.empty() || text == kLocked || text == kUnlocked) return true;
  return host::failed(error, std::string(kVariable) + "=" + std::string(text) + " is not a lock: it is " +
                                 std::string(kLocked) + " (a locked session) or " + std::string(kUnlocked));
}

}  // namespace host::session_lock
