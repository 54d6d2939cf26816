// The launch log: with TAVLOG=syslog one syslog line when the session
// starts and one when it ends, one per launch, per refused batch and per
// failure that stops the launcher or leaves it without a menu; nothing when
// TAVLOG is unset. tavloop runs in a mount namespace of the test's own
// whose /dev/log is the test's socket.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/text.h"
#include "menu/menufile.h"
#include "tests/e2e/log/log_socket.h"
#include "tests/launcher/player/process_fixture.h"

namespace player_test {
namespace {

using e2e_log::kUserError;
using e2e_log::kUserInfo;
using e2e_log::kUserWarning;
using e2e_log::LogLine;

class PlayerLog : public PlayerProcess {
 protected:
  void SetUp() override {
    PlayerProcess::SetUp();
    ASSERT_TRUE(log_.open(root)) << "no mount namespace can be made here";
  }

  int logged_tavloop(const std::string& env) {
    put(root + "/stdin", "");
    int status = std::system(command("timeout 20 " + log_.wrapper(), env).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Every line the launcher sent, in order.
  std::vector<LogLine> lines() {
    std::vector<LogLine> got = log_.lines();
    for (const LogLine& line : got) EXPECT_EQ(line.tag, "tavloop") << line.text;
    return got;
  }

  // The return-state file the shell leaves after a launch from TOOLS.MNU.
  std::string return_state() {
    core::Text key, error;
    EXPECT_TRUE(menu::ScrambleKey(key, error));
    std::string file;
    for (const char* text : {"TOOLS.MNU", "Tools", "C:", ""}) {
      core::Text line(text);
      menu::Scramble(line, key.view());
      file += std::string(line.view()) + "\r\n";
    }
    return file;
  }

  e2e_log::LogSocket log_;
};

// The lines of a session: its start, what came between, its end.
constexpr std::size_t kStartAndEnd = 2;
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
  ASSERT_EQ(got.size(), kStartAndEnd + 1);
  Fields fields = parse(got[1].text);
  EXPECT_EQ(fields.word, "launch");
  std::map<std::string, std::string> expected = {{"user", "root"},      {"menu", "TOOLS.MNU"},  {"entry", entry},
                                                 {"command", command}, {"location", "C:\\"}, {"exit", "0"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(fields.values[name], value) << name << " in " << got[1].text;
  fields.values.erase("seconds");
  fields.values.erase("folder");
  EXPECT_EQ(fields.values.size(), expected.size()) << got[1].text;
}

// A lone LF inside the batch's command stays inside its value: one line.
TEST_F(PlayerLog, ALineFeedInTheCommandGivesOneLogLine) {
  put(root + "/batch", "echo off\r\ncls\r\necho Loading Mail...\r\nC:\r\ncd \\\r\nmail\nrm -rf x\r\n");
  shell_run(1, "cp '" + root + "/batch' \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), kStartAndEnd + 1);
  EXPECT_EQ(got[1].text.find('\n'), std::string::npos) << got[1].text;
  EXPECT_EQ(parse(got[1].text).values["command"], "mail\nrm -rf x");
}

TEST_F(PlayerLog, ALaunchIsOneLineWithWhoWhatWhereAndHowItEnded) {
  put(root + "/return", return_state());
  put(root + "/batch", "echo off\r\ncls\r\necho Loading Word Processing...\r\nF:\r\ncd \\APPS\\WP          \r\nWP report.txt\r\n");
  shell_run(1, "cp '" + root + "/batch' \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; cp '" + root + "/return' \"$MENUTEMP/\\$RETURN\\$.FIL\"\n");
  put(root + "/fakecmd", "#!/bin/sh\ncase \"$2\" in *'$$MENU$$.BAT'*) exit 7 ;; esac\n", 0755);
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog MENUFILE=/srv/tavlo/menus COMSPEC='" + root + "/fakecmd'"), 0)
      << slurp(root + "/stderr");
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), kStartAndEnd + 1);
  EXPECT_EQ(got[1].priority, kUserInfo);
  std::string expected =
      "launch user=root menu=\"TOOLS.MNU\" folder=\"/srv/tavlo/menus\" entry=\"Word Processing\" command=\"WP report.txt\" "
      "location=\"F:\\\\APPS\\\\WP\" exit=7 seconds=";
  EXPECT_EQ(got[1].text.rfind(expected, 0), 0u) << got[1].text;
}

TEST_F(PlayerLog, ARefusedBatchIsOneWarning) {
  shell_run(1, "printf 'x' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; chmod 666 \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 1);
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), kStartAndEnd + 1);
  EXPECT_EQ(got[1].priority, kUserWarning);
  EXPECT_EQ(got[1].text, "refused user=root batch=\"" + root + "/temp/$$MENU$$.BAT\" reason=\"other users may change it\"");
}

// The menu shell, or a program of the launch batch that the interpreter
// will not run: one warning each, from whichever program refused it.
TEST_F(PlayerLog, ARefusedProgramIsOneWarning) {
  chmod((root + "/menu/TAVPICK.EXE").c_str(), 0775);
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 1);
  chmod((root + "/menu/TAVPICK.EXE").c_str(), 0755);
  mkdir((root + "/open").c_str(), 0777);
  chmod((root + "/open").c_str(), 0777);
  put(root + "/open/hello", "#!/bin/sh\n", 0755);
  shell_run(1, "printf 'echo off\\r\\n" + root + "/open/hello\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  // The real interpreter, from the test's folder: in a private root the
  // folders of the build are another user's.
  ASSERT_EQ(std::system(("cp '" TAVCMD_PROGRAM "' '" + root + "/tavcmd'").c_str()), 0);
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/tavcmd'"), 0) << slurp(root + "/stderr");
  std::vector<LogLine> got = lines();
  // Each of the two sessions also has its start and end lines.
  std::erase_if(got, [](const LogLine& line) { return line.text.rfind("session-", 0) == 0; });
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].priority, kUserWarning);
  EXPECT_EQ(got[0].text, "refused user=root program=\"" + root + "/menu/TAVPICK.EXE\" reason=\"" + root +
                             "/menu/TAVPICK.EXE is writable by its group\"");
  EXPECT_EQ(got[1].priority, kUserWarning);
  EXPECT_EQ(got[1].text,
            "refused user=root program=\"" + root + "/open/hello\" reason=\"" + root + "/open is writable by everyone\"");
  EXPECT_EQ(got[2].text.rfind("launch user=root ", 0), 0u) << got[2].text;
}

// A shell that cannot start is logged with what it said on standard error.
TEST_F(PlayerLog, AFailureAtStartIsOneError) {
  shell_run(1, "echo 'TAVPICK.EXE: unknown terminal type foo' >&2; exit 1\n");
  ASSERT_EQ(logged_tavloop("TAVLOG=SysLog COMSPEC='" + root + "/fakecmd'"), 3);
  chmod((root + "/temp").c_str(), 0777);
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 1);
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), 2 * (kStartAndEnd + 1));
  EXPECT_EQ(got[1].priority, kUserError);
  EXPECT_EQ(got[1].text, "failure user=root reason=\"the menu shell " + root +
                             "/menu/TAVPICK.EXE ended with exit code 1\" shell=\"TAVPICK.EXE: unknown terminal type foo\"");
  EXPECT_EQ(got[4].priority, kUserError);
  EXPECT_EQ(got[4].text.rfind("failure user=root reason=\"MENUTEMP names " + root + "/temp, a folder that other users", 0), 0u)
      << got[4].text;
}

// The shell with no menu it could read: the session goes on to its closing
// lines, the reason the shell gave is logged, and the launcher's exit code
// says so.
TEST_F(PlayerLog, AShellWithNoMenuToShowIsAnErrorWithTheShellsReason) {
  shell_run(1, "echo 'TAVPICK.EXE: MAIN.MNU was looked for in /srv/m (MENUFILE): permission denied' >&2; exit 5\n");
  ASSERT_EQ(logged_tavloop("TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), 5);
  EXPECT_EQ(slurp(root + "/runs"), "1\n");
  EXPECT_NE(slurp(root + "/stdout").find("Returning to DOS..."), std::string::npos) << "the closing lines";
  EXPECT_NE(slurp(root + "/stderr").find("permission denied"), std::string::npos) << "the shell's reason, told again";
  std::vector<LogLine> got = lines();
  ASSERT_EQ(got.size(), kStartAndEnd + 1);
  EXPECT_EQ(got[1].priority, kUserError);
  EXPECT_EQ(got[1].text,
            "failure user=root reason=\"the menu shell had no menu to show\" "
            "shell=\"TAVPICK.EXE: MAIN.MNU was looked for in /srv/m (MENUFILE): permission denied\"");
  EXPECT_NE(got[2].text.find(" ended=\"no menu to show\""), std::string::npos) << got[2].text;
}

// One line when the session starts and one when it ends: who, from where,
// which menus, locked or not; at the end how long and how it ended.
TEST_F(PlayerLog, TheSessionsStartAndEndAreOneLineEach) {
  struct Case {
    const char* env;
    const char* start;
    const char* from;
    int exit_code;
    const char* ended;
  };
  // A locked session of root is refused: root can replace the launcher image.
  const Case cases[] = {
      {"SSH_CONNECTION='203.0.113.7 50022 10.0.0.1 22' MENUFILE=/srv/m TAVLOCK=Y",
       "session-start user=root from=\"203.0.113.7\" menus=\"/srv/m\" locked=yes", "from=\"203.0.113.7\"", 1,
       " ended=\"refused\""},
      {"-u SSH_CONNECTION MENUFILE=/srv/m TAVLOCK=N", "session-start user=root from=\"local\" menus=\"/srv/m\" locked=no",
       "from=\"local\"", 0, " ended=\"left the menu\""},
      {"-u SSH_CONNECTION -u TAVLOCK -u MENUFILE", "session-start user=root from=\"local\" menus=\"\" locked=no",
       "from=\"local\"", 0, " ended=\"left the menu\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    std::remove((root + "/runs").c_str());
    ASSERT_EQ(logged_tavloop(std::string(c.env) + " TAVLOG=syslog COMSPEC='" + root + "/fakecmd'"), c.exit_code)
        << slurp(root + "/stderr");
    std::vector<LogLine> got = lines();
    ASSERT_EQ(got.size(), c.exit_code == 0 ? kStartAndEnd : kStartAndEnd + 1);
    EXPECT_EQ(got.front().priority, kUserInfo);
    EXPECT_EQ(got.front().text, c.start);
    EXPECT_EQ(got.back().priority, c.exit_code == 0 ? kUserInfo : kUserWarning);
    EXPECT_EQ(got.back().text.rfind("session-end user=root " + std::string(c.from) + " seconds=", 0), 0u) << got.back().text;
    EXPECT_NE(got.back().text.find(c.ended), std::string::npos) << got.back().text;
  }
}

TEST_F(PlayerLog, NothingIsLoggedWhenTavlogIsUnset) {
  shell_run(1, "printf 'echo hi\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  // Here env's -u removes a TAVLOG inherited from the test's own environment.
  ASSERT_EQ(logged_tavloop("-u TAVLOG COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  // Two shell runs prove that the cycle went past the launch, so the empty log is not due to an
  // early stop.
  EXPECT_EQ(slurp(root + "/runs"), "2\n");
  EXPECT_TRUE(lines().empty());
}

TEST_F(PlayerProcess, AnUnknownTavlogIsRefused) {
  EXPECT_EQ(tavloop("TAVLOG=file COMSPEC='" + root + "/fakecmd'"), 1);
  EXPECT_EQ(slurp(root + "/stderr"), "tavloop: TAVLOG=file is not a way to log: set TAVLOG=syslog, or leave it unset\n");
  // No runs file means the setting was refused before the shell started.
  EXPECT_FALSE(exists(root + "/runs"));
}

}  // namespace
}  // namespace player_test
