// tavloop on a real terminal (a private tmux): the screen it leaves, the
// key read without echo, and the terminal settings put back after a child
// that left the terminal raw.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/launcher/player/process_fixture.h"
#include "tests/support/pacing.h"

namespace player_test {
namespace {

std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class PlayerTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::system("command -v tmux >/dev/null 2>&1"), 0) << "tmux is not installed";
    ASSERT_TRUE(folder.made());
    root = folder.path();
    socket = "player-tty-" + std::to_string(getpid());
    mkdir((root + "/menu").c_str(), 0700);
    mkdir((root + "/temp").c_str(), 0700);
    ASSERT_EQ(std::system(("cp '" TAVLOOP_IMAGE_PATH "' '" + root + "/TAVLOOP.COM'").c_str()), 0);
  }
  void TearDown() override {
    if (socket.empty()) return;
    std::system(("timeout 10 tmux -L " + socket + " kill-server >/dev/null 2>&1").c_str());
  }

  void start() {
    // The pane's own shell ignores an interrupt, so that it outlives the launcher.
    std::string inner = "trap '' INT; cd '" + root + "' && env MENUPROG='" + root + "/menu' MENUTEMP='" + root + "/temp' COMSPEC='" +
                        root + "/fakecmd' timeout --foreground 30 '" TAVLOOP_PROGRAM "'; echo EXIT=\\$?; stty -a > '" + root + "/stty-after'; sleep 30";
    std::string command = "timeout 10 tmux -L " + socket + " -f /dev/null new-session -d -x 80 -y 25 \"" + inner + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string pane() { return output_of("timeout 10 tmux -L " + socket + " capture-pane -p"); }
  // Waits (at most 10 seconds) until the pane shows text.
  bool shows(const std::string& text) {
    return e2e::wait_until([&] { return pane().find(text) != std::string::npos; });
  }

  // The stand-in shell leaves the terminal raw on every run; run 1 leaves a
  // launch batch and a pause marker, run 2 records the settings it found
  // and runs second_run. The stand-in interpreter prints a line for the batch.
  void shell_and_interpreter(const std::string& second_run = "") {
    put(root + "/menu/TAVPICK.EXE",
        "#!/bin/sh\n"
        "n=$(($(cat '" + root + "/runs' 2>/dev/null || echo 0) + 1)); echo $n > '" + root + "/runs'\n"
        "rm -f \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\" \"$MENUTEMP/\\$PAUSE\\$.FIL\"\n"
        "if [ $n = 1 ]; then\n"
        "  stty raw -echo; printf 'program output\\r\\n'\n"
        "  : > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; : > \"$MENUTEMP/\\$PAUSE\\$.FIL\"\n"
        "else\n"
        "  stty -a > '" + root + "/stty'; " + second_run + "\n  stty raw -echo\n"
        "fi\n",
        0755);
    put(root + "/fakecmd", "#!/bin/sh\ncase \"$2\" in *'$$MENU$$.BAT'*) printf 'batch output\\r\\n' ;; esac\n", 0755);
  }
  // The settings recorded in file (waited for) are the cooked ones with echo.
  void expect_cooked(const std::string& file) {
    std::string settings;
    e2e::wait_until([&] { return (settings = slurp(root + file)).find("icanon") != std::string::npos; });
    EXPECT_NE(settings.find(" icanon"), std::string::npos) << file << settings;
    EXPECT_EQ(settings.find("-icanon"), std::string::npos) << file << settings;
    EXPECT_EQ(settings.find("-echo "), std::string::npos) << file << settings;
  }

  test_support::TempFolder folder{"player-tty"};
  std::string root, socket;
};

TEST_F(PlayerTerminal, APauseReadsOneKeyUnechoedAndTheTerminalIsPutBack) {
  shell_and_interpreter();
  start();
  ASSERT_TRUE(shows("Strike a key to return to the menu...")) << pane();
  std::string before = pane();
  // The screen was cleared after the shell; the batch's output stays above the prompt.
  EXPECT_EQ(before.rfind("batch output\nStrike a key to return to the menu...\n", 0), 0u) << before;

  ASSERT_EQ(std::system(("timeout 10 tmux -L " + socket + " send-keys q").c_str()), 0);
  ASSERT_TRUE(shows("EXIT=0")) << pane();
  std::string after = pane();
  EXPECT_EQ(after.rfind("Type TAVLOOP to return to the menu.\nReturning to DOS...\nEXIT=0\n", 0), 0u) << after;
  EXPECT_EQ(after.find('q'), std::string::npos) << after;

  // Each shell run left the terminal raw: the next child and the user's
  // prompt after the launcher find it as it was.
  expect_cooked("/stty");
  expect_cooked("/stty-after");
}

TEST_F(PlayerTerminal, AnArrowKeyAtThePauseIsTakenWhole) {
  // The next shell reads what is waiting for a moment: nothing of the key.
  shell_and_interpreter("stty -icanon min 0 time 3; cat > '" + root + "/pending'; stty icanon");
  start();
  ASSERT_TRUE(shows("Strike a key to return to the menu...")) << pane();
  ASSERT_EQ(std::system(("timeout 10 tmux -L " + socket + " send-keys Up").c_str()), 0);
  ASSERT_TRUE(shows("EXIT=0")) << pane();
  EXPECT_EQ(slurp(root + "/pending"), "");
  EXPECT_EQ(pane().find("[A"), std::string::npos) << pane();
}

TEST_F(PlayerTerminal, AnInterruptAtThePausePutsTheTerminalBack) {
  shell_and_interpreter();
  start();
  ASSERT_TRUE(shows("Strike a key to return to the menu...")) << pane();
  ASSERT_EQ(std::system(("timeout 10 tmux -L " + socket + " send-keys C-c").c_str()), 0);
  ASSERT_TRUE(shows("EXIT=130")) << pane();
  expect_cooked("/stty-after");
}

// A termination signal while the shell runs (and has left the terminal
// raw): the shell gets it and ends in its own time, and the launcher puts
// the terminal back before it ends by the same signal.
TEST_F(PlayerTerminal, ATerminationWhileTheShellRunsPutsTheTerminalBack) {
  put(root + "/menu/TAVPICK.EXE",
      "#!/bin/sh\n"
      "stty raw -echo; printf 'shell up\\r\\n'\n"
      "trap 'sleep 0.2; printf \"shell ended\\r\\n\"; exit 0' TERM\n"
      "echo $PPID > '" + root + "/launcher'\n"
      "while :; do sleep 0.05; done\n",
      0755);
  put(root + "/fakecmd", "#!/bin/sh\n", 0755);
  start();
  ASSERT_TRUE(shows("shell up")) << pane();
  std::string launcher = slurp(root + "/launcher");
  ASSERT_FALSE(launcher.empty());
  ASSERT_EQ(kill(std::stoi(launcher), SIGTERM), 0);
  ASSERT_TRUE(shows("EXIT=143")) << pane();
  std::string screen = pane();
  std::size_t ended = screen.find("shell ended\n");
  EXPECT_TRUE(ended != std::string::npos && ended < screen.find("EXIT=143")) << "the launcher did not wait for the shell: " << screen;
  expect_cooked("/stty-after");
}

}  // namespace
}  // namespace player_test
