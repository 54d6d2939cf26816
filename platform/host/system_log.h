// The launch log, which every program of the cycle may write into: with
// TAVLOG=syslog (in any letter case) each line goes through syslog(3) with
// the ident "tavloop" and the facility user, as "WHAT user=NAME field=...";
// with TAVLOG unset or empty nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

enum class LogPriority : uint8_t { Info, Warning, Error };

// A value as it goes into a line: in quotes, a quote and a backslash after
// a backslash, every byte outside 32 to 126 as \xHH. So a value never ends
// early or holds a line end, whatever the shell's files held, and a reader
// gets the bytes back exactly.
std::string quoted(std::string_view value);

// "user=NAME" for the effective user, from the password file; "uid=N" when
// the user has no name there.
std::string user_field();

// The client's address: the first word of SSH_CONNECTION ("address port
// server-address server-port"); "local" without one.
std::string client_address();

class SystemLog {
 public:
  // Takes TAVLOG: false, with the reason in *error (which may be nullptr),
  // for any value but syslog.
  [[nodiscard]] bool configure(std::string* error);

  // "WHAT user=NAME" (or "uid=N" for a user without a name) and the fields.
  void line(LogPriority priority, std::string_view what, const std::string& fields) const;
  // A program found for a command that was not run, and why.
  void refused_program(std::string_view program, std::string_view reason) const;

 private:
  bool on_ = false;
  std::string user_;
};

}  // namespace host
