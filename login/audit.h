// tavlo-login --audit USER: what a user's session and log-in would reach
// beyond the menu, one line each, for root to read before the user logs in.
//
// Lines that start with "note:" are facts (the menu folder and launcher the
// rules give, whether the session is locked, that sshd is not installed);
// every other line is a finding:
//   sshd: ...   a setting sshd has in force for the user (sshd -T) that lets
//               the user past the menu: forwarding, a subsystem, no
//               ForceCommand, no terminal
//   session:    the session is not locked
//   MENU L:     an entry (menu file, letter) whose folder or program the
//               user can replace, or that starts a command shell
//   PATH:       a folder of the session's PATH the user can replace
// Programs are found as the session would find them, and both they and the
// folders are judged for the user's own uid and groups (in a child that runs
// as the user), not for root's.
#pragma once

#include <pwd.h>

#include <functional>
#include <string>

#include "login/rules.h"

namespace login {

// Sets up the environment of a session under the rule as tavlo-login does,
// in the process that has taken on the user; false, with the reason in
// *error (which may be nullptr), when tavlo-login would refuse the session.
using SessionSetup = std::function<bool(const login::MenuRule& rule, std::string* error)>;

// Writes the lines to standard output. sshd_config: the file sshd -T reads
// ("" for its own). Exit code 0 when there is no finding, 1 when there is.
int run(const login::Config& config, const struct passwd& account, const std::string& sshd_config,
        const SessionSetup& setup);

}  // namespace login
