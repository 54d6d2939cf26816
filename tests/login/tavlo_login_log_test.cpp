// A log-in that tavlo-login refuses is logged, whatever the configuration
// says about logging: the same reason as on standard error, the user and
// where from. tavlo-login runs in a mount namespace whose /dev/log is the
// test's socket.
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/log/log_socket.h"

namespace {

class TavloLoginLog : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tavlo-login-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    ASSERT_TRUE(log_.open(root_)) << "no mount namespace can be made here";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void put(const std::string& name, const std::string& text) { std::ofstream(root_ + "/" + name) << text; }
  std::string slurp(const std::string& name) {
    std::ifstream in(root_ + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // tavlo-login with these arguments in the namespace; its exit code.
  int login(const std::string& env, const std::string& args) {
    std::string line = "cd '" + root_ + "' && timeout 20 " + log_.wrapper() + "env " + env + " '" TAVLO_BIN_DIR
                       "/tavlo-login' " + args + " </dev/null >stdout 2>stderr";
    int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string root_;
  e2e_log::LogSocket log_;
};

TEST_F(TavloLoginLog, ARefusedLogInIsOneWarningWithTheReasonTheUserSees) {
  struct Case {
    const char* name;
    const char* config;  // "" for no file
    const char* args;
    std::string reason;  // after "tavlo-login: " on standard error, and in the log (a quote as \\")
  };
  // tavlo-login runs as root: the test's user, or the root of the namespace
  // a user who is not root runs it in.
  const std::string user = getpwuid(0)->pw_name;
  const Case cases[] = {
      {"unknown setting", "LAUNCHER=/x\nMENUS='* /m'\n\n\n\n\nADMN_GROUP=staff\n", "--config tavlo.conf",
       "tavlo.conf:7: unknown setting ADMN_GROUP"},
      {"unclosed quote", "LAUNCHER=/x\nMENUS='* /m\n", "--config tavlo.conf", "tavlo.conf:2: a \"'\" that is never closed"},
      {"no rule for the user", "LAUNCHER=/x\nMENUS='user:tavlo-no-such-user /m'\n", "--config tavlo.conf",
       "tavlo.conf: MENUS gives " + user + " no menu folder"},
      {"a command", "", "-c 'scp -f x'", "this account starts the menu only; it runs no commands"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(root_ + "/tavlo.conf");
    if (*c.config) put("tavlo.conf", c.config);
    ASSERT_EQ(login("SSH_CONNECTION='198.51.100.4 40000 10.0.0.1 22'", c.args), 1) << slurp("stderr");
    EXPECT_EQ(slurp("stderr"), "tavlo-login: " + c.reason + "\n");
    std::vector<e2e_log::LogLine> got = log_.lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].tag, "tavlo-login");
    EXPECT_EQ(got[0].priority, e2e_log::kUserWarning);
    std::string logged;
    for (char ch : c.reason) logged += ch == '"' ? std::string("\\\"") : std::string(1, ch);
    EXPECT_EQ(got[0].text, "refused user=" + user + " from=\"198.51.100.4\" reason=\"" + logged + "\"");
  }
}

// An audit is no log-in: root's audit that cannot be made (no such user, a
// configuration that cannot be read) says why on standard error and logs
// nothing. (tavlo-login runs as root here: a user who is not root runs the
// test in a namespace of its own, as its root.)
TEST_F(TavloLoginLog, AnAuditThatCannotBeMadeLogsNothing) {
  struct Case {
    const char* name;
    const char* args;
    std::string reason;
  };
  const Case cases[] = {
      {"no such user", "--audit tavlo-no-such-user", "--audit: there is no user tavlo-no-such-user"},
      {"no configuration", "--config missing.conf --audit root",
       "missing.conf does not exist: the administrator writes it (man tavlo.conf)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(login("", c.args), 1) << slurp("stderr");
    EXPECT_EQ(slurp("stderr"), "tavlo-login: " + c.reason + "\n");
    EXPECT_TRUE(log_.lines().empty());
  }
}

TEST_F(TavloLoginLog, HelpAndVersionLogNothing) {
  for (const char* args : {"--help", "--version"}) {
    EXPECT_EQ(login("", args), 0) << args;
    EXPECT_TRUE(log_.lines().empty()) << args;
  }
}

}  // namespace
