// A private folder for one test, reachable both as a host path and as a DOS
// name on drive C: (the host root), and a runner for the tavcmd program.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

namespace cmd_test {

class Sandbox {
 public:
  Sandbox();
  const std::string& root() const { return root_; }          // host path, no trailing "/"
  std::string host(const std::string& rel) const;            // root + "/" + rel
  std::string dos(const std::string& rel = "") const;        // "C:\..." for root + rel ("/" turned into "\")
  void write(const std::string& rel, const std::string& content, bool executable = false) const;
  void make_dir(const std::string& rel) const;
  bool exists(const std::string& rel) const;
  std::string read(const std::string& rel) const;            // "" when missing

 private:
  test_support::TempFolder folder_;
  std::string root_;  // the folder's path with no link in it
};

// A stand-in program: a "#!/bin/sh" script that appends one line to the file
// named by $LOG: its name, its working directory and each argument, joined
// by "|"; then runs extra (shell lines) and exits with $EXITCODE (0 unset).
std::string standin_script(const std::string& name, const std::string& extra = "");

struct Result {
  int code = -1;
  std::string out;  // standard output and error, CR LF turned into LF, the clear sequence shown as "[cls]"
};

using Env = std::vector<std::pair<std::string, std::string>>;

// Who runs tavcmd, and where: by default this process's user, in the
// sandbox root, the build's tavcmd.
struct Caller {
  std::string folder;   // the working folder, a host path; "" for the sandbox root
  uid_t uid = 0;        // with as_other_user: the user and group to become (the test runs as root)
  gid_t gid = 0;
  bool as_other_user = false;
  std::string program;  // tavcmd's path; "" for the build's own
  std::string wrapper;  // sh words put before tavcmd, such as test_support::private_root's; "" for none
};

// Runs tavcmd with args, with PATH=/usr/bin:/bin (unless env gives a PATH),
// LOG pointing at the sandbox's "log" file, the extra variables and
// stdin_text as its whole standard input; bounded by timeout.
Result run_tavcmd(const Sandbox& box, const std::vector<std::string>& args, const Env& env = {},
                  const std::string& stdin_text = "", const Caller& caller = {});

std::vector<std::string> log_lines(const Sandbox& box);  // the stand-ins' log, line by line

}  // namespace cmd_test
