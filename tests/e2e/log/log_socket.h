// A syslog socket of the test's own: programs run in a mount namespace
// whose /dev/log is this socket (with the devices a shell needs bound in
// beside it), so that their log lines come to the test and not to the
// system's log.
#pragma once

#include <string>
#include <vector>

namespace e2e_log {

struct LogLine {
  int priority;      // facility * 8 + severity
  std::string tag;   // the ident before "[pid]: "
  std::string text;  // after "[pid]: "
};

constexpr int kUserInfo = 8 + 6, kUserWarning = 8 + 4, kUserError = 8 + 3;

class LogSocket {
 public:
  // False when no mount namespace can be made here; folder is a private
  // folder of the test's, which receives dev/ and the scripts that make the
  // namespace. Anyone but root runs there as root of a private root
  // (tests/support/private_root.h).
  bool open(const std::string& folder);
  ~LogSocket();

  // The words that run a command in the namespace: put before it in a
  // shell command line.
  const std::string& wrapper() const { return wrapper_; }

  // Every line sent so far and not yet taken, in order.
  std::vector<LogLine> lines();

 private:
  int socket_ = -1;
  std::string wrapper_;
};

}  // namespace e2e_log
