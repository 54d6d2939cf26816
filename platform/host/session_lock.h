// Whether this session is locked, from TAVLOCK: tavlo-login gives every
// session it starts "Y" (locked) or "N" (not locked), and a session not
// started by it has no TAVLOCK and is not locked. A locked session runs a
// program or batch file only when neither others nor the user can replace
// it, and looks for a name without a folder along PATH alone.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/path_trust.h"
#include "platform/host/program_search.h"

namespace host::session_lock {

inline constexpr std::string_view kVariable = "TAVLOCK";
inline constexpr std::string_view kLocked = "Y";
inline constexpr std::string_view kUnlocked = "N";

struct Session {
  bool locked = false;
  host::path_trust::Rule rule() const;          // what a program that runs must pass
  host::Search search() const;  // how a program is looked for
};

// TAVLOCK of this process: false, with the reason in *error (which may be
// nullptr), for a value other than "Y" or "N" (unset or empty: not locked).
[[nodiscard]] bool read(Session& session, std::string* error);

}  // namespace host::session_lock
