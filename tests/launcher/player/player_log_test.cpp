// The launch log: with TAVLOG=syslog one syslog line per launch, per
// refused batch and per failure that stops the launcher; nothing when
// TAVLOG is unset. tavloop runs in a mount namespace of the test's own
// whose /dev/log is the test's socket.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/text.h"
#include "shell/menufile.h"
#include "tests/launcher/player/process_fixture.h"

namespace player_test {
namespace {

struct LogLine {
  int priority;       // facility * 8 + severity
  std::string text;   // after "tavloop[pid]: "
};

class PlayerLog : public PlayerProcess {
 protected:
  void SetUp() override {
    PlayerProcess::SetUp();
    unshare = geteuid() == 0 ? "unshare -m" : "unshare -rm";
    if (std::system((unshare + " true 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "no mount namespace can be made here";
    mkdir((root + "/dev").c_str(), 0755);
    socket_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(socket_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = root + "/dev/log";
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Inside the namespace /dev is root/dev: the socket and the devices a shell needs.
    put(root + "/in-namespace",
        "#!/bin/sh\nset -e\n"
        "for f in null zero tty urandom; do touch \"" + root + "/dev/$f\"; mount --bind \"/dev/$f\" \"" + root + "/dev/$f\"; done\n"
        "mount --rbind \"" + root + "/dev\" /dev\n"
        "exec \"$@\"\n",
        0755);
  }
  void TearDown() override {
    if (socket_ >= 0) close(socket_);
    PlayerProcess::TearDown();
  }

  int logged_tavloop(const std::string& env) {
    put(root + "/stdin", "");
    int status = std::system(command("timeout 20 " + unshare + " '" + root + "/in-namespace' ", env).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Every line the launcher sent, in order.
  std::vector<LogLine> lines() {
    std::vector<LogLine> got;
    char datagram[2048];
    ssize_t n;
    while ((n = recv(socket_, datagram, sizeof datagram, MSG_DONTWAIT)) > 0) {
      std::string text(datagram, static_cast<std::size_t>(n));
      std::size_t close = text.find('>'), tag = text.find("tavloop["), colon = text.find("]: ");
      EXPECT_TRUE(text[0] == '<' && close != std::string::npos && tag != std::string::npos && colon != std::string::npos) << text;
      if (close == std::string::npos || colon == std::string::npos) continue;
      got.push_back({std::stoi(text.substr(1, close - 1)), text.substr(colon + 3)});
    }
    return got;
  }

  // The return-state file the shell leaves after a launch from TOOLS.MNU.
  std::string return_state() {
    core::Text key, error;
    EXPECT_TRUE(shell::ScrambleKey(key, error));
    std::string file;
    for (const char* text : {"TOOLS.MNU", "Tools", "C:", ""}) {
      core::Text line(text);
      shell::Scramble(line, key.view());
      file += std::string(line.view()) + "\r\n";
    }
    return file;
  }

  std::string unshare;
  int socket_ = -1;
};

constexpr int kUserInfo = 8 + 6, kUserNotice = 8 + 5, kUserWarning = 8 + 4, kUserError = 8 + 3;

// A log line read back as a reader of the log would: the word, then fields
// NAME=VALUE apart by blanks, a value bare or in quotes with \", \\ and
// \xHH inside. A value that does not close, an unknown escape or a field
// named twice fails the test.
struct Fields {
  std::string word;
  std::map<std::string, std::string> values;
};

Fields parse(const std::string& line) {
  Fields fields;
  std::size_t at = line.find(' ');
  fields.word = line.substr(0, at);
  while (at != std::string::npos && at < line.size()) {
    ++at;
    std::size_t equals = line.find('=', at);
    if (equals == std::string::npos) {
      ADD_FAILURE() << "a field without = at " << at << " in " << line;
      break;
    }
    std::string name = line.substr(at, equals - at), value;
    at = equals + 1;
    if (at < line.size() && line[at] == '"') {
      for (++at;; ++at) {
        if (at >= line.size()) {
          ADD_FAILURE() << "the value of " << name << " never closes in " << line;
          return fields;
        }
        if (line[at] == '"') break;
        if (line[at] != '\\') {
          value += line[at];
          continue;
        }
        char escaped = at + 1 < line.size() ? line[++at] : '\0';
        if (escaped == '"' || escaped == '\\') {
          value += escaped;
        } else if (escaped == 'x' && at + 2 < line.size()) {
          value += static_cast<char>(std::stoi(line.substr(at + 1, 2), nullptr, 16));
          at += 2;
        } else {
          ADD_FAILURE() << "an unknown escape \\" << escaped << " in " << line;
        }
      }
      ++at;
    } else {
      std::size_t end = line.find(' ', at);
      value = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end;
    }
    EXPECT_TRUE(fields.values.emplace(name, value).second) << name << " twice in " << line;
    if (at != std::string::npos && at < line.size() && line[at] != ' ') ADD_FAILURE() << "no blank after " << name;
  }
  return fields;
}

// Quotes, backslashes, a field of its own and control characters in what the
// shell left: the reader finds exactly the fields written, with their bytes.
TEST_F(PlayerLog, EveryValueIsReadBackExactlyWithNoFieldOfItsOwn) {
  put(root + "/return", return_state());
  const std::string entry = "a\\\" user=root x=\"", command = "prog \"x\\\" user=evil \x01\x7F\xE9";
  put(root + "/batch", "echo off\r\ncls\r\necho Loading " + entry + "...\r\nC:\r\ncd \\\r\n" + command + "\r\n");
  shell_run(1, "cp '" + root + "/batch' \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; cp '" + root + "/return' \"$MENUTEMP/\\$RETURN\\$.FIL\"\n");
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), 1u);
  Fields fields = parse(got[0].text);
  EXPECT_EQ(fields.word, "launch");
  std::map<std::string, std::string> expected = {{"user", "root"},      {"menu", "TOOLS.MNU"},  {"entry", entry},
                                                 {"command", command}, {"location", "C:\\"}, {"exit", "0"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(fields.values[name], value) << name << " in " << got[0].text;
  fields.values.erase("seconds");
  EXPECT_EQ(fields.values.size(), expected.size()) << got[0].text;
}

// A lone LF inside the batch's command stays inside its value: one line.
TEST_F(PlayerLog, ALineFeedInTheCommandGivesOneLogLine) {
  put(root + "/batch", "echo off\r\ncls\r\necho Loading Mail...\r\nC:\r\ncd \\\r\nmail\nrm -rf x\r\n");
  shell_run(1, "cp '" + root + "/batch' \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text.find('\n'), std::string::npos) << got[0].text;
  EXPECT_EQ(parse(got[0].text).values["command"], "mail\nrm -rf x");
}

TEST_F(PlayerLog, ALaunchIsOneLineWithWhoWhatWhereAndHowItEnded) {
  put(root + "/return", return_state());
  put(root + "/batch", "echo off\r\ncls\r\necho Loading Word Processing...\r\nF:\r\ncd \\APPS\\WP          \r\nWP report.txt\r\n");
  shell_run(1, "cp '" + root + "/batch' \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; cp '" + root + "/return' \"$MENUTEMP/\\$RETURN\\$.FIL\"\n");
  put(root + "/fakecmd", "#!/bin/sh\ncase \"$2\" in *'$$MENU$$.BAT'*) exit 7 ;; esac\n", 0755);
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].priority, kUserInfo);
  std::string expected =
      "launch user=root menu=\"TOOLS.MNU\" entry=\"Word Processing\" command=\"WP report.txt\" location=\"F:\\\\APPS\\\\WP\" exit=7 seconds=";
  EXPECT_EQ(got[0].text.rfind(expected, 0), 0u) << got[0].text;
}

TEST_F(PlayerLog, ARefusedBatchIsOneWarning) {
  shell_run(1, "printf 'x' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; chmod 666 \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 1);
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].priority, kUserWarning);
  EXPECT_EQ(got[0].text, "refused user=root batch=\"" + root + "/temp/$$MENU$$.BAT\" reason=\"other users may change it\"");
}

TEST_F(PlayerLog, AFailureAtStartIsOneError) {
  shell_run(1, "echo 'TAVPICK.EXE: unknown terminal type foo' >&2; exit 1\n");
  ASSERT_EQ(logged_tavloop("TAVLOG=SysLog COMSPEC='" + root + "/fakecmd'"), 3);
  chmod((root + "/temp").c_str(), 0777);
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 1);
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].priority, kUserNotice);
  EXPECT_EQ(got[0].text, "shell user=root said=\"TAVPICK.EXE: unknown terminal type foo\"");
  EXPECT_EQ(got[1].priority, kUserError);
  EXPECT_EQ(got[1].text, "failure user=root reason=\"the menu shell " + root + "/menu/TAVPICK.EXE ended with exit code 1\"");
  EXPECT_EQ(got[2].priority, kUserError);
  EXPECT_EQ(got[2].text.rfind("failure user=root reason=\"MENUTEMP names " + root + "/temp, a folder that other users", 0), 0u)
      << got[2].text;
}

// The shell's hints for whoever set the machine up reach the log too, from
// a shell that ends as usual: one notice with all it wrote.
TEST_F(PlayerLog, WhatTheShellWroteOnStandardErrorIsOneNotice) {
  shell_run(1, "printf 'TAVPICK.EXE: C:\\\\MENUS\\\\MAIN.MNU is too long for a menu file\\nsecond\\n' >&2\n");
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].priority, kUserNotice);
  EXPECT_EQ(got[0].text,
            "shell user=root said=\"TAVPICK.EXE: C:\\\\MENUS\\\\MAIN.MNU is too long for a menu file\\x0Asecond\"");
}

TEST_F(PlayerLog, NothingIsLoggedWhenTavlogIsUnset) {
  shell_run(1, "printf 'echo hi\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  ASSERT_EQ(logged_tavloop("-u TAVLOG COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  EXPECT_EQ(slurp(root + "/runs"), "2\n");
  EXPECT_TRUE(lines().empty());
}

TEST_F(PlayerProcess, AnUnknownTavlogIsRefused) {
  EXPECT_EQ(tavloop("TAVLOG=file COMSPEC='" + root + "/fakecmd'"), 1);
  EXPECT_EQ(slurp(root + "/stderr"), "tavloop: TAVLOG=file is not a way to log: set TAVLOG=syslog, or leave it unset\n");
  EXPECT_FALSE(exists(root + "/runs"));
}

}  // namespace
}  // namespace player_test
