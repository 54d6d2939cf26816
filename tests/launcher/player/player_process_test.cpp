// tavloop as a real process: a stand-in shell script under the shell's name,
// a stand-in or the real command interpreter, no terminal, every run bounded.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace player_test {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << text;
  chmod(path.c_str(), mode);
}

// A private folder with menu/ (the shell), temp/ (MENUTEMP) and the image.
class PlayerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/player-process-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    mkdir((root + "/menu").c_str(), 0700);
    mkdir((root + "/temp").c_str(), 0700);
    std::string copy = "cp '" TAVLOOP_IMAGE_PATH "' '" + root + "/TAVLOOP.COM'";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    // The stand-in shell: counts its runs, records its arguments, clears
    // what a real shell clears at start, then does what run N is told in
    // the file run<N> (shell lines), if any.
    put(root + "/menu/TAVPICK.EXE",
        "#!/bin/sh\n"
        "n=$(($(cat \"" + root + "/runs\" 2>/dev/null || echo 0) + 1)); echo $n > \"" + root + "/runs\"\n"
        "printf '%s|%s\\n' \"$#\" \"$1\" >> \"" + root + "/tails\"\n"
        "rm -f \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\" \"$MENUTEMP/\\$PAUSE\\$.FIL\"\n"
        "[ -f \"" + root + "/run$n\" ] && . \"" + root + "/run$n\"\n"
        "exit 0\n",
        0755);
    // A stand-in command interpreter that only records its arguments.
    put(root + "/fakecmd", "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$#\" \"$1\" \"$2\" >> \"" + root + "/interp\"\n", 0755);
  }
  void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

  // Runs tavloop in root with the given environment words and stdin text;
  // gives its exit status.
  int tavloop(const std::string& env, const std::string& input = "", const std::string& args = "") {
    put(root + "/stdin", input);
    std::string command = "cd '" + root + "' && env " + env + " MENUPROG='" + root + "/menu' MENUTEMP='" + root + "/temp'" +
                          " timeout 20 '" TAVLOOP_PROGRAM "' " + args + " <stdin >stdout 2>stderr";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void shell_run(int n, const std::string& lines) { put(root + "/run" + std::to_string(n), lines); }

  std::string root;
};

const std::string kSlots = "/" + std::string(50, 'x') + " /" + std::string(50, 'x');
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

TEST_F(PlayerProcess, ADosProgramIsNamedInsteadOfStarted) {
  put(root + "/menu/TAVPICK.EXE", "MZ\x90\x00 not for this host", 0755);
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 0);
  std::string out = slurp(root + "/stdout");
  EXPECT_NE(out.find(root + "/menu/TAVPICK.EXE: a DOS program; it cannot run on this host\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Returning to DOS...\r\n"), std::string::npos);
}

TEST_F(PlayerProcess, AnUnsetMenutempBecomesThePrivateFolder) {
  shell_run(1, "printf '%s' \"$MENUTEMP\" > \"" + root + "/seen\"\n");
  std::string command = "cd '" + root + "' && env -u MENUTEMP MENUPROG='" + root + "/menu' COMSPEC='" + root +
                        "/fakecmd' XDG_RUNTIME_DIR='" + root + "' timeout 20 '" TAVLOOP_PROGRAM "' </dev/null >stdout 2>stderr";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string seen = slurp(root + "/seen");
  EXPECT_NE(seen.find("tavlo"), std::string::npos) << seen;
  struct stat st;
  ASSERT_EQ(stat((root + "/tavlo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(PlayerProcess, ScreenTextShowsCodePage437Glyphs) {
  // A shade character and an escape in MENUPROG reach the shell-missing
  // message: the shade as its glyph, the escape as its arrow, never raw.
  std::string command = "cd '" + root + "' && env MENUPROG=\"$(printf '/no\\260\\033[2J')\" MENUTEMP='" + root +
                        "/temp' COMSPEC='" + root + "/fakecmd' timeout 20 '" TAVLOOP_PROGRAM "' </dev/null >stdout 2>stderr";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string out = slurp(root + "/stdout");
  EXPECT_NE(out.find("/no\u2591\u2190[2J\\TAVPICK.EXE not found... see your network administrator.\r\n"), std::string::npos) << out;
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
        CommandLineCase{"other.com", "head -c 100 TAVLOOP.COM > other.com", 1, "other.com: not a launcher image", ""},
        CommandLineCase{"other.com", "head -c 3295 /dev/zero > other.com", 1, "other.com: not a launcher image", ""}));

#ifdef TAVCMD_PROGRAM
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
#endif

}  // namespace
}  // namespace player_test
