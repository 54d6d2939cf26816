#include "tests/launcher/player/process_fixture.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/pacing.h"
#include "tests/support/private_root.h"

namespace player_test {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const std::string& path, const std::string& text, mode_t mode) {
  std::ofstream(path, std::ios::binary) << text;
  chmod(path.c_str(), mode);
}

bool exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a symbolic link whose target is gone still counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

void PlayerProcess::SetUp() {
  rlimit no_core{0, 0};  // the fault signals that tests send leave no core files behind
  setrlimit(RLIMIT_CORE, &no_core);
  ASSERT_TRUE(folder.made());
  root = folder.path();
  menutemp = root + "/temp";
  menuprog = root + "/menu";
  mkdir((root + "/menu").c_str(), 0700);
  mkdir((root + "/temp").c_str(), 0700);
  std::string copy = "cp '" TAVLOOP_IMAGE_PATH "' '" + root + "/TAVLOOP.COM'";
  ASSERT_EQ(std::system(copy.c_str()), 0);
  // The old batch and marker are removed before run<N> is sourced, so those lines can leave new
  // ones. Being sourced, they can also use n and end the script themselves; the closing exit 0
  // hides the failed test when there is no run<N>.
  put(root + "/menu/TAVPICK.EXE",
      "#!/bin/sh\n"
      "n=$(($(cat \"" + root + "/runs\" 2>/dev/null || echo 0) + 1)); echo $n > \"" + root + "/runs\"\n"
      "printf '%s|%s\\n' \"$#\" \"$1\" >> \"" + root + "/tails\"\n"
      "rm -f \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\" \"$MENUTEMP/\\$PAUSE\\$.FIL\"\n"
      "[ -f \"" + root + "/run$n\" ] && . \"" + root + "/run$n\"\n"
      "exit 0\n",
      0755);
  put(root + "/fakecmd", "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$#\" \"$1\" \"$2\" >> \"" + root + "/interp\"\n", 0755);
}

// A program a test left waiting (its pid in the file waiting) is ended
// when it is still the test's own.
void PlayerProcess::TearDown() {
  std::string pid = slurp(root + "/waiting");
  // The pid may have been reused since it was written, so the kill needs root in that process's
  // command line. A process that is gone gives an empty read and no kill.
  if (!pid.empty() && slurp("/proc/" + pid.substr(0, pid.find('\n')) + "/cmdline").find(root) != std::string::npos)
    kill(std::stoi(pid), SIGKILL);
}

std::string PlayerProcess::command(const std::string& wrapper, const std::string& env, const std::string& args) const {
  std::string unset = menutemp.empty() ? " -u MENUTEMP" : "";
  std::string temp = menutemp.empty() ? "" : " MENUTEMP='" + menutemp + "'";
  // The private root's words stand ahead of env, so env and tavloop both run inside it; the
  // redirections at the end are relative and rely on the cd.
  std::string namespace_words = in_private_root ? test_support::private_root(root, given_away) : "";
  return "cd '" + root + "' && " + wrapper + namespace_words + "env" + unset + " " + env + temp + " MENUPROG='" + menuprog + "' '" TAVLOOP_PROGRAM
         "' " + args + " <stdin >stdout 2>stderr";
}

int PlayerProcess::tavloop(const std::string& env, const std::string& input, const std::string& args) {
  put(root + "/stdin", input);
  int status = std::system(command("timeout 20 ", env, args).c_str());
  // A run cut off by timeout gives 124; -1 means that the sh itself did not exit normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t PlayerProcess::start(const std::string& env) {
  put(root + "/stdin", "");
  // Without a private root, exec makes sh become env and then tavloop, so the pid from fork is
  // tavloop's own and signals sent to it reach tavloop.
  std::string line = command("exec ", env);
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int PlayerProcess::wait_status(pid_t pid) {
  int status = 0;
  // 400 polls of 50 ms make the 20 s limit; the blocking waitpid after SIGKILL then reaps the
  // child.
  for (int i = 0; i < 400; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  ADD_FAILURE() << "tavloop did not end within 20 s";
  return status;
}

bool PlayerProcess::wait_for(const std::string& path) {
  return e2e::wait_until([&] { return exists(path); });
}

void PlayerProcess::shell_run(int n, const std::string& lines) { put(root + "/run" + std::to_string(n), lines); }

void PlayerProcess::give_away(const std::string& path) {
  // This call has to come first, because it may set in_private_root, which decides whether the
  // line is stored for later runs or executed now.
  std::string line = give_away_line(path);
  if (in_private_root) given_away += line + "\n";
  else ASSERT_EQ(std::system(line.c_str()), 0) << line;
}

std::string PlayerProcess::give_away_line(const std::string& path) {
  if (geteuid() != 0) in_private_root = true;
  return test_support::give_away_line(path);
}

}  // namespace player_test
