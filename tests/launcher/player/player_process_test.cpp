// tavloop as a real process: a stand-in shell script under the shell's name,
// a stand-in or the real command interpreter, no terminal, every run bounded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/launcher/player/process_fixture.h"
#include "tests/launcher/runtime/test_image.h"

namespace player_test {
namespace {

const std::string kSlots = "/" + std::string(50, 'x') + " /" + std::string(50, 'x');
// Shell lines that put MENUTEMP ("C:\\..." on the default drive) as a host path into h.
const std::string kHostMenutemp = "h=$(printf '%s' \"$MENUTEMP\" | sed 's/^C://; s/\\\\/\\//g')\n";
const std::string kLeaveBatchAndPause =
    "printf 'echo batch ran\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; : > \"$MENUTEMP/\\$PAUSE\\$.FIL\"\n";

TEST_F(PlayerProcess, TheCycleStartsTheShellAndTheInterpreterWithTheirArguments) {
  shell_run(1, "printf 'x' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; : > \"$MENUTEMP/\\$PAUSE\\$.FIL\"\n");
  put(root + "/temp/$RETURN$.FIL", "old");
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'", "k"), 0) << slurp(root + "/stderr");
  // One argument: the tail without its leading blank, so " " + it is the 104 characters.
  EXPECT_EQ(slurp(root + "/tails"), "1|" + kSlots + "\n1|" + kSlots + "\n");
  std::string temp = "C:" + root + "/temp";
  for (char& c : temp) c = c == '/' ? '\\' : c;
  std::string dos_temp = root + "/temp";
  EXPECT_EQ(slurp(root + "/interp"),
            "2|/C|DEL " + dos_temp + "\\$return$.fil\n"
            "2|/C|" + temp + "\\$$MENU$$.BAT  \n"
            "2|/C|DEL " + dos_temp + "\\$$menu$$.bat\n"
            "2|/C|DEL " + dos_temp + "\\$pause$.fil\n");
  std::string out = slurp(root + "/stdout");
  EXPECT_NE(out.find("Strike a key to return to the menu...\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Type TAVLOOP to return to the menu.\r\nReturning to DOS...\r\n"), std::string::npos) << out;
}

TEST_F(PlayerProcess, ABatchOthersCanChangeIsNotRun) {
  shell_run(1, "printf 'x' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; chmod 666 \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 1);
  EXPECT_EQ(slurp(root + "/interp"), "");
  EXPECT_TRUE(std::ifstream(root + "/temp/$$MENU$$.BAT").good());
  EXPECT_NE(slurp(root + "/stdout").find("$$MENU$$.BAT: not run: other users may change it"), std::string::npos);
}

// A program planted beside the launch batch under its name (found before
// the .BAT) goes through the same ownership check, and so does a hand-off
// folder others can write into, at start.
struct PlantCase {
  const char* name;   // in MENUTEMP
  mode_t mode;
  bool foreign_owner; // another user's
  const char* reason;
};

class PlayerPlanted : public PlayerProcess, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(PlayerPlanted, IsNotRunAndEndsTheLauncher) {
  const PlantCase& c = GetParam();
  std::string planted = root + "/temp/" + c.name;
  // The stand-in shell leaves an ordinary batch; the planted program sits beside it.
  put(root + "/plant", "#!/bin/sh\ntouch '" + root + "/planted-ran'\n", 0755);
  shell_run(1, "printf 'echo batch\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; cp '" + root + "/plant' '" + planted + "'; chmod " +
                   std::to_string(c.mode >> 6 & 7) + std::to_string(c.mode >> 3 & 7) + std::to_string(c.mode & 7) + " '" +
                   planted + "'" + (c.foreign_owner ? "; " + give_away_line(planted) : std::string()) + "\n");
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 1);
  EXPECT_FALSE(exists(root + "/planted-ran")) << c.name;
  EXPECT_EQ(slurp(root + "/interp"), "") << "deleted or ran something";
  std::string out = slurp(root + "/stdout");
  EXPECT_NE(out.find(planted + ": not run: " + c.reason), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerPlanted,
                         ::testing::Values(PlantCase{"$$MENU$$.COM", 0775, false, "other users may change it"},
                                           PlantCase{"$$menu$$.exe", 0757, false, "other users may change it"},
                                           PlantCase{"$$MENU$$.COM", 0755, true, "it belongs to another user"}));

TEST_F(PlayerProcess, AProgramOfTheBatchsNameThatIsYourOwnRunsInItsPlace) {
  put(root + "/plant", "#!/bin/sh\ntouch '" + root + "/planted-ran'\n", 0700);
  shell_run(1, "printf 'echo batch\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; cp '" + root + "/plant' \"$MENUTEMP/\\$\\$MENU\\$\\$.COM\"\n");
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stdout");
  EXPECT_TRUE(exists(root + "/planted-ran"));
}

class PlayerOpenFolder : public PlayerProcess, public ::testing::WithParamInterface<mode_t> {};

TEST_P(PlayerOpenFolder, IsRefusedAtStartWithNothingRunOrDeleted) {
  put(root + "/temp/$$MENU$$.BAT", "echo stale\r\n", 0600);
  put(root + "/temp/$RETURN$.FIL", "old", 0600);
  chmod((root + "/temp").c_str(), GetParam());
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 1);
  EXPECT_NE(slurp(root + "/stderr").find("tavloop: MENUTEMP names " + root + "/temp, a folder that other users can write into"),
            std::string::npos)
      << slurp(root + "/stderr");
  EXPECT_FALSE(exists(root + "/runs")) << "the shell ran";
  EXPECT_EQ(slurp(root + "/interp"), "");
  EXPECT_TRUE(exists(root + "/temp/$$MENU$$.BAT"));
  EXPECT_TRUE(exists(root + "/temp/$RETURN$.FIL"));
  EXPECT_EQ(slurp(root + "/stdout"), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayerOpenFolder, ::testing::Values(0777, 0770, 0703, 01777));

// A folder in a setting that holds a blank or a character a DOS path cannot
// hold is refused at start, naming the variable: "%MENUTEMP%\$$MENU$$.BAT"
// with a blank in it would run the first word as a program.
struct SettingCase {
  const char* variable;
  const char* value;   // "@" stands for the test's folder
  const char* shown;   // how the message shows the character
};

class PlayerUnsoundSetting : public PlayerProcess, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(PlayerUnsoundSetting, IsRefusedNamingTheVariable) {
  const SettingCase& c = GetParam();
  std::string value = c.value;
  if (std::size_t at = value.find('@'); at != std::string::npos) value.replace(at, 1, root);
  mkdir((root + "/sp x").c_str(), 0700);
  put(root + "/sp", "#!/bin/sh\ntouch '" + root + "/split-ran'\n", 0755);
  put(root + "/temp/$$MENU$$.BAT", "echo stale\r\n", 0600);
  std::string variable = c.variable, env = "COMSPEC='" + root + "/fakecmd'";
  if (variable == "MENUTEMP") menutemp = value;
  else if (variable == "MENUPROG") menuprog = value;
  else env += " " + variable + "='" + value + "'";
  EXPECT_EQ(tavloop(env), 1);
  std::string err = slurp(root + "/stderr");
  EXPECT_NE(err.find("tavloop: " + variable + " names the folder \""), std::string::npos) << err;
  EXPECT_NE(err.find(std::string("which holds ") + c.shown), std::string::npos) << err;
  EXPECT_FALSE(exists(root + "/runs")) << "the shell ran";
  EXPECT_FALSE(exists(root + "/split-ran"));
  EXPECT_TRUE(exists(root + "/temp/$$MENU$$.BAT"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerUnsoundSetting,
                         ::testing::Values(SettingCase{"MENUTEMP", "@/sp x", "a blank"},
                                           SettingCase{"MENUPROG", "@/a+b", "\"+\""},
                                           SettingCase{"MENUFILE", "C:\\MENUS;D:\\X", "\";\""},
                                           SettingCase{"MENUFILE", "C:\\A:B", "\":\""},
                                           SettingCase{"TAVDRIVES", "W=@/sp x", "a blank"},
                                           SettingCase{"MENUPROG", "@/tab\there", "the control character \\x09"}));

// With MENUTEMP unset the private folder's name reaches the same command
// lines, so it is held to the same rule.
TEST_F(PlayerProcess, APrivateFolderWithABlankIsRefusedToo) {
  mkdir((root + "/sp x").c_str(), 0700);
  menutemp.clear();
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd' XDG_RUNTIME_DIR='" + root + "/sp x'"), 1);
  EXPECT_NE(slurp(root + "/stderr").find("tavloop: MENUTEMP (unset, so the private folder) names the folder \""), std::string::npos)
      << slurp(root + "/stderr");
  EXPECT_FALSE(exists(root + "/runs")) << "the shell ran";
}

// A step list that loops without ever running a program or waiting for a
// key (a changed jump target) is stopped instead of spinning a core; a
// write step inside the loop has written at most as many times as the bound.
TEST_F(PlayerProcess, AStepListThatLoopsWithoutWaitingIsStopped) {
  ImageBuilder b({"AGAIN"});
  b.mark("AGAIN");
  b.write("#");
  b.if_exist("%MENUTEMP%\\NOTHERE");
  b.end(0);
  b.go("AGAIN");
  std::vector<uint8_t>& bytes = b.bytes();
  put(root + "/LOOP.COM", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'", "", "LOOP.COM"), 4);
  EXPECT_NE(slurp(root + "/stderr").find("tavloop: LOOP.COM: the step list ran 3295 steps without running a program or "
                                         "reading a key; the launcher image is damaged"),
            std::string::npos)
      << slurp(root + "/stderr");
  const std::string out = slurp(root + "/stdout");
  const auto written = std::count(out.begin(), out.end(), '#');
  EXPECT_GT(written, 0) << "the loop never wrote";
  EXPECT_LE(written, 3295);
}

// A command interpreter that cannot be started is named on the screen and
// held there until a key; the cycle goes on.
struct InterpreterCase {
  const char* comspec;  // "@" stands for the test's folder
  const char* says;
};

class PlayerBrokenInterpreter : public PlayerProcess, public ::testing::WithParamInterface<InterpreterCase> {};

TEST_P(PlayerBrokenInterpreter, IsNamedOnTheScreen) {
  const InterpreterCase& c = GetParam();
  std::string comspec = c.comspec, says = c.says;
  if (comspec[0] == '@') comspec = root + comspec.substr(1);
  for (std::size_t at; (at = says.find('@')) != std::string::npos;) says.replace(at, 1, root);
  put(root + "/plain", "#!/bin/sh\n", 0644);
  shell_run(1, "printf 'echo batch\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  EXPECT_EQ(tavloop("COMSPEC='" + comspec + "'", "k"), 0);
  std::string out = slurp(root + "/stdout");
  std::size_t at = out.find("tavloop: " + says + "\r\nStrike any key when ready...\r\n");
  EXPECT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find("tavloop: ", at + 1), std::string::npos) << "named more than once: " << out;
  EXPECT_EQ(slurp(root + "/runs"), "2\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBrokenInterpreter,
    ::testing::Values(InterpreterCase{"@/nothere", "the command interpreter @/nothere (COMSPEC) could not be started: No such file or directory"},
                      InterpreterCase{"@/plain", "the command interpreter @/plain (COMSPEC) could not be started: Permission denied"},
                      InterpreterCase{"nosuchcmd", "the command interpreter nosuchcmd (COMSPEC) is not a program along PATH"}));

// The shell says why it cannot start on standard error and ends with a
// non-zero exit code: the launcher stops with that reason readable, its own
// line below it, no closing lines over it, and an exit code of its own.
TEST_F(PlayerProcess, AShellThatCannotStartStopsTheLauncherWithItsReasonReadable) {
  shell_run(1, "echo 'TAVPICK.EXE: unknown terminal type foo' >&2; exit 1\n");
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 3);
  std::string err = slurp(root + "/stderr");
  EXPECT_EQ(err, "TAVPICK.EXE: unknown terminal type foo\ntavloop: the menu shell " + root +
                     "/menu/TAVPICK.EXE ended with exit code 1; the launcher stops\n");
  std::string out = slurp(root + "/stdout");
  EXPECT_EQ(out.find("Type TAVLOOP"), std::string::npos) << out;
  EXPECT_EQ(out.find("Returning to DOS"), std::string::npos) << out;
  EXPECT_EQ(slurp(root + "/runs"), "1\n");
}

// What the shell writes on standard error is kept while the launcher's own
// steps clear the screen, and told again after its closing lines: from every
// run of the shell, in order, each ending with a line end.
TEST_F(PlayerProcess, TheShellsStandardErrorIsToldAfterTheClosingLines) {
  shell_run(1, "echo 'first run' >&2; " + kLeaveBatchAndPause);
  shell_run(2, "printf 'second run' >&2\n");
  std::string command = "cd '" + root + "' && env MENUTEMP='" + root + "/temp' MENUPROG='" + root + "/menu' COMSPEC='" + root +
                        "/fakecmd' timeout 20 '" TAVLOOP_PROGRAM "' <stdin >both 2>&1";
  put(root + "/stdin", "k");
  ASSERT_EQ(std::system(command.c_str()), 0) << slurp(root + "/both");
  std::string both = slurp(root + "/both");
  EXPECT_EQ(both.substr(both.find("Returning to DOS...")), "Returning to DOS...\r\nfirst run\nsecond run\n") << both;
}

// A shell that floods standard error costs neither memory nor disk: the
// launcher keeps the last 16 KiB from the start of a line, and says how
// much there was.
TEST_F(PlayerProcess, AFloodOnTheShellsStandardErrorIsKeptOnlyInPart) {
  shell_run(1, "yes 'flood line' | head -n 500000 >&2; echo 'last words' >&2\n");
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 0);
  std::string err = slurp(root + "/stderr");
  std::size_t note_end = err.find('\n') + 1;
  EXPECT_EQ(err.substr(0, note_end).rfind("tavloop: the menu shell wrote 5500011 bytes on standard error; the last ", 0), 0u)
      << err.substr(0, note_end);
  std::string kept = err.substr(note_end);
  EXPECT_LE(kept.size(), 16384u);
  EXPECT_GT(kept.size(), 16384u - 11);
  EXPECT_EQ(kept.rfind("flood line\n", 0), 0u) << kept.substr(0, 40);
  EXPECT_EQ(kept.substr(kept.size() - 22), "flood line\nlast words\n");
  EXPECT_NE(err.substr(0, note_end).find(" the last " + std::to_string(kept.size()) + " follow\n"), std::string::npos);
}

// A program the shell leaves running with the shell's standard error does
// not hold the launcher up: what the shell wrote is told, and the launcher
// ends when the cycle does.
TEST_F(PlayerProcess, AProgramTheShellLeftRunningKeepsNobodyWaiting) {
  shell_run(1, "sh -c 'while :; do sleep 1; done' '" + root + "' & echo $! > '" + root + "/waiting'; echo 'shell done' >&2\n");
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 0);
  EXPECT_EQ(slurp(root + "/stderr"), "shell done\n");
}

// "\TAVPICK.EXE not found" names no cause a user could fix: after the end
// the launcher says which variable was unset or which folder it searched.
TEST_F(PlayerProcess, AMissingShellIsExplainedAfterTheEnd) {
  std::string command = "cd '" + root + "' && env -u MENUPROG MENUTEMP='" + root + "/temp' COMSPEC='" + root +
                        "/fakecmd' timeout 20 '" TAVLOOP_PROGRAM "' </dev/null >stdout 2>stderr";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(slurp(root + "/stdout").find("\\TAVPICK.EXE not found..."), std::string::npos);
  EXPECT_EQ(slurp(root + "/stderr"),
            "tavloop: MENUPROG is not set, so the menu shell was looked for in the root folder of the current drive (/)\n");

  mkdir((root + "/empty").c_str(), 0700);
  command = "cd '" + root + "' && env TAVDRIVES='W=" + root + "' MENUPROG='W:\\EMPTY' MENUTEMP='" + root + "/temp' COMSPEC='" +
            root + "/fakecmd' timeout 20 '" TAVLOOP_PROGRAM "' </dev/null >stdout 2>stderr";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(slurp(root + "/stderr"), "tavloop: the menu shell was looked for in " + root + "/empty (MENUPROG=W:\\EMPTY)\n");
}

// A shell that is a DOS program cannot start: its name stays on the
// screen, the closing lines do not cover it, and the exit code says so.
TEST_F(PlayerProcess, ADosProgramAsTheShellIsNamedAndStopsTheLauncher) {
  put(root + "/menu/TAVPICK.EXE", "MZ\x90\x00 not for this host", 0755);
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 3);
  std::string out = slurp(root + "/stdout");
  EXPECT_NE(out.find(root + "/menu/TAVPICK.EXE: a DOS program; it cannot run on this host\r\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Returning to DOS..."), std::string::npos) << out;
  EXPECT_NE(slurp(root + "/stderr").find("the menu shell " + root + "/menu/TAVPICK.EXE is a DOS program"), std::string::npos);
}

TEST_F(PlayerProcess, AnUnsetMenutempBecomesASessionFolderInThePrivateFolder) {
  shell_run(1, "printf '%s' \"$MENUTEMP\" > \"" + root + "/seen\"\n" + kHostMenutemp + "ls -ld \"$h\" > \"" + root + "/mode\"\n");
  menutemp.clear();
  ASSERT_EQ(tavloop("COMSPEC='" + root + "/fakecmd' XDG_RUNTIME_DIR='" + root + "'"), 0) << slurp(root + "/stderr");
  std::string seen = slurp(root + "/seen");
  std::string dos_private = "C:" + root + "/tavlo\\";
  for (char& c : dos_private) c = c == '/' ? '\\' : c;
  ASSERT_EQ(seen.rfind(dos_private, 0), 0u) << seen;
  EXPECT_EQ(seen.size(), dos_private.size() + 8) << seen;  // a folder of its own, eight hexadecimal digits
  EXPECT_EQ(slurp(root + "/mode").rfind("drwx------", 0), 0u) << slurp(root + "/mode");
  struct stat st;
  ASSERT_EQ(stat((root + "/tavlo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
  EXPECT_EQ(std::system(("rmdir '" + root + "/tavlo'").c_str()), 0) << "the session folder stayed";
}

TEST_F(PlayerProcess, ScreenTextShowsCodePage437Glyphs) {
  // A shade character in MENUPROG reaches the shell-missing message as its glyph.
  std::string command = "cd '" + root + "' && env MENUPROG=\"$(printf '/no\\260')\" MENUTEMP='" + root +
                        "/temp' COMSPEC='" + root + "/fakecmd' timeout 20 '" TAVLOOP_PROGRAM "' </dev/null >stdout 2>stderr";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string out = slurp(root + "/stdout");
  EXPECT_NE(out.find("/no\u2591\\TAVPICK.EXE not found... see your network administrator.\r\n"), std::string::npos) << out;
}

struct CommandLineCase {
  const char* args;
  const char* prepare;  // shell lines run in the folder first
  int status;
  const char* stderr_has;
  const char* stdout_has;
};

class PlayerCommandLine : public PlayerProcess, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(PlayerCommandLine, AnswersClearly) {
  const CommandLineCase& c = GetParam();
  ASSERT_EQ(std::system(("cd '" + root + "' && " + c.prepare).c_str()), 0);
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'", "", c.args), c.status);
  EXPECT_NE(slurp(root + "/stderr").find(c.stderr_has), std::string::npos) << slurp(root + "/stderr");
  EXPECT_NE(slurp(root + "/stdout").find(c.stdout_has), std::string::npos) << slurp(root + "/stdout");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerCommandLine,
    ::testing::Values(
        CommandLineCase{"--version", "true", 0, "", "tavloop 1.24.0"},
        CommandLineCase{"--help", "true", 0, "", "Usage: tavloop [IMAGE]"},
        CommandLineCase{"--bogus", "true", 2, "unknown option --bogus", ""},
        CommandLineCase{"", "rm TAVLOOP.COM", 1, "TAVLOOP.COM: cannot read the launcher image", ""},
        CommandLineCase{"", "mv TAVLOOP.COM tavloop.com", 0, "", "Loading menu..."},
        CommandLineCase{"other.com", "head -c 100 TAVLOOP.COM > other.com", 1, "other.com: not a launcher image (it is not 3295 bytes long)", ""},
        CommandLineCase{"other.com", "head -c 3295 /dev/zero > other.com", 1, "other.com: not a launcher image", ""}));

// The real command interpreter found beside tavloop deletes the stale files
// and runs the launch batch.
TEST_F(PlayerProcess, WithTheRealInterpreterTheBatchRunsAndTheFilesGo) {
  put(root + "/temp/$$menu$$.bat", "echo stale\r\n");
  put(root + "/temp/$RETURN$.FIL", "old");
  shell_run(1, "ls \"$MENUTEMP\" > \"" + root + "/seen\"; " + kLeaveBatchAndPause);
  EXPECT_EQ(tavloop("-u COMSPEC", "k"), 0) << slurp(root + "/stderr");
  EXPECT_EQ(slurp(root + "/seen"), "");
  std::string out = slurp(root + "/stdout");
  EXPECT_NE(out.find("batch ran"), std::string::npos) << out;
  EXPECT_EQ(out.find("stale"), std::string::npos) << out;
  EXPECT_EQ(slurp(root + "/runs"), "2\n");
  EXPECT_FALSE(std::ifstream(root + "/temp/$PAUSE$.FIL").good());
  EXPECT_FALSE(std::ifstream(root + "/temp/$$MENU$$.BAT").good());
}

}  // namespace
}  // namespace player_test
