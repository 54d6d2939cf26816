// tavloop's pause on a pseudo-terminal of the test's own, as its controlling
// terminal: the test holds the terminal's output back with XOFF (a user's
// Ctrl-S), so that it can look at the terminal's settings while the
// launcher's prompt waits to go out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "tests/launcher/player/process_fixture.h"

namespace player_test {
namespace {

constexpr char kXoff = 0x13, kXon = 0x11;
constexpr char kPrompt[] = "Strike a key to return to the menu...";

// Polls what until it holds, at most 10 s.
bool within_10s(const std::function<bool()>& what) {
  for (int i = 0; i < 1000; ++i) {
    if (what()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class PlayerPause : public PlayerProcess {
 protected:
  void SetUp() override {
    PlayerProcess::SetUp();
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    terminal = ptsname(master);
  }
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
    PlayerProcess::TearDown();
  }

  // tavloop in a session of its own, the pseudo-terminal its controlling
  // terminal and its standard input and output; standard error into a file.
  void start_on_terminal(const std::string& env) {
    std::string line = "cd '" + root + "' && exec env MENUTEMP='" + menutemp + "' MENUPROG='" + menuprog + "' " + env +
                       " '" TAVLOOP_PROGRAM "' 2>stderr";
    pid = fork();
    if (pid == 0) {
      setsid();
      int fd = open(terminal.c_str(), O_RDWR);  // the first terminal a session leader opens becomes its own
      if (fd < 0) _exit(126);
      dup2(fd, STDIN_FILENO);
      dup2(fd, STDOUT_FILENO);
      if (fd > STDOUT_FILENO) close(fd);
      execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  void type(const std::string& bytes) { ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // True once a write to the terminal would wait: its output is held back.
  bool output_held() {
    int probe = open(terminal.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    bool held = within_10s([&] { return write(probe, "", 1) < 0 && errno == EAGAIN; });  // a NUL shows nothing
    close(probe);
    return held;
  }
  bool echoes() {
    struct termios now {};
    return tcgetattr(master, &now) == 0 && (now.c_lflag & ECHO);
  }
  // What the terminal has shown by now (NULs left out) into shown.
  void read_shown() {
    char chunk[4096];
    pollfd ready{master, POLLIN, 0};
    while (poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN)) {
      ssize_t got = read(master, chunk, sizeof chunk);
      if (got <= 0) return;
      for (ssize_t i = 0; i < got; ++i)
        if (chunk[i]) shown += chunk[i];
    }
  }
  bool shows(const std::string& text) {
    return within_10s([&] {
      read_shown();
      return shown.find(text) != std::string::npos;
    });
  }
  // tavloop's wait status once it has ended, with all it showed in shown.
  int status_at_end() {
    int status = -1;
    within_10s([&] {
      read_shown();
      if (waitpid(pid, &status, WNOHANG) != pid) return false;
      pid = -1;
      read_shown();
      return true;
    });
    return status;
  }

  int master = -1;
  std::string terminal;
  std::string shown;
  pid_t pid = -1;
};

// The stand-in interpreter runs the launch batch by noting that it runs and
// waiting (at most 20 s) for the test's word to end.
std::string waiting_interpreter(const std::string& root) {
  return "#!/bin/sh\n"
         "case \"$2\" in *'$$MENU$$.BAT'*)\n"
         "  : > '" + root + "/running'\n"
         "  i=0; while [ ! -f '" + root + "/go' ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i + 1)); done ;;\n"
         "esac\n";
}

// The terminal stops echoing before the prompt goes out, so a key struck
// the moment the prompt shows never appears beside it: with the output held
// back, the launcher has set the terminal to read without echo while its
// prompt still waits to be written, and a key typed then is taken unechoed.
TEST_F(PlayerPause, TheTerminalStopsEchoingBeforeThePromptGoesOut) {
  shell_run(1, "printf 'echo x\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; : > \"$MENUTEMP/\\$PAUSE\\$.FIL\"\n");
  put(root + "/fakecmd", waiting_interpreter(root), 0755);
  start_on_terminal("COMSPEC='" + root + "/fakecmd'");
  ASSERT_TRUE(wait_for(root + "/running"));
  ASSERT_TRUE(echoes());
  type(std::string(1, kXoff));
  ASSERT_TRUE(output_held());
  put(root + "/go", "");

  EXPECT_TRUE(within_10s([&] { return !echoes(); })) << "the prompt waits to go out with the terminal still echoing";
  type("q");
  type(std::string(1, kXon));
  int status = status_at_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << slurp(root + "/stderr");
  EXPECT_NE(shown.find(kPrompt), std::string::npos) << shown;
  EXPECT_EQ(shown.find('q'), std::string::npos) << shown;
  EXPECT_EQ(slurp(root + "/runs"), "2\n");
}

class PlayerPauseSignal : public PlayerPause, public ::testing::WithParamInterface<int> {};

// Every signal whose default action ends a program, at the pause with the
// terminal set to read one key: the launcher puts the terminal's settings
// back, removes this session's hand-off files and ends by the signal.
TEST_P(PlayerPauseSignal, PutsTheTerminalBackAndRemovesTheHandOffFiles) {
  int sig = GetParam();
  shell_run(1, "printf 'echo x\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"; : > \"$MENUTEMP/\\$PAUSE\\$.FIL\"; "
               ": > \"$MENUTEMP/\\$RETURN\\$.FIL\"\n");
  start_on_terminal("COMSPEC='" + root + "/fakecmd'");
  ASSERT_TRUE(shows(kPrompt)) << shown;
  ASSERT_TRUE(exists(root + "/temp/$PAUSE$.FIL"));
  ASSERT_EQ(kill(pid, sig), 0);
  int status = status_at_end();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
  struct termios now {};
  ASSERT_EQ(tcgetattr(master, &now), 0);
  EXPECT_TRUE((now.c_lflag & ECHO) && (now.c_lflag & ICANON)) << "the terminal was left raw";
  EXPECT_FALSE(exists(root + "/temp/$PAUSE$.FIL"));
  EXPECT_FALSE(exists(root + "/temp/$RETURN$.FIL"));
  EXPECT_EQ(slurp(root + "/runs"), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, PlayerPauseSignal,
                         ::testing::Values(SIGHUP, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGRTMIN,
                                           SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS),
                         [](const ::testing::TestParamInfo<int>& info) { return "Signal" + std::to_string(info.param); });

}  // namespace
}  // namespace player_test
