// tavloop's session on this host: signals passed on to the program that
// runs, a hand-off folder of each session's own, and the launch log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/launcher/player/process_fixture.h"

namespace player_test {
namespace {

// Shell lines that leave a launch batch and a return-state file (MENUTEMP
// a host path or a C: path), then record the shell's pid and wait, taking
// the signal sig by noting it and ending a moment later.
std::string waiting_shell(const std::string& root, int sig = SIGHUP) {
  return "h=$(printf '%s' \"$MENUTEMP\" | sed 's/^C://; s/\\\\/\\//g')\n"
         "printf 'echo batch\\r\\n' > \"$h/\\$\\$MENU\\$\\$.BAT\"; : > \"$h/\\$RETURN\\$.FIL\"\n"
         "trap 'echo got > \"" + root + "/got\"; sleep 0.3; echo done > \"" + root + "/done\"; exit 0' " +
         std::to_string(sig) + "\n"
         "echo $$ > \"" + root + "/waiting\"\n"
         "while :; do sleep 0.05; done\n";
}

class PlayerSignal : public PlayerProcess, public ::testing::WithParamInterface<int> {};

std::string signal_name(const ::testing::TestParamInfo<int>& info) { return "Signal" + std::to_string(info.param); }

// Every signal whose default action ends a program reaches the shell, which
// ends in its own time; only then do the hand-off files go and the launcher
// end by the same signal.
TEST_P(PlayerSignal, IsPassedToTheProgramWhichIsWaitedFor) {
  int sig = GetParam();
  shell_run(1, waiting_shell(root, sig));
  pid_t pid = start("COMSPEC='" + root + "/fakecmd'");
  ASSERT_TRUE(wait_for(root + "/waiting"));
  ASSERT_EQ(kill(pid, sig), 0);
  int status = wait_status(pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), sig);
  EXPECT_EQ(slurp(root + "/got"), "got\n") << "the shell never got the signal";
  EXPECT_EQ(slurp(root + "/done"), "done\n") << "the launcher did not wait for the shell";
  EXPECT_FALSE(exists(root + "/temp/$$MENU$$.BAT"));
  EXPECT_FALSE(exists(root + "/temp/$RETURN$.FIL"));
  EXPECT_EQ(slurp(root + "/interp"), "") << "ran the batch after the signal";
  EXPECT_EQ(slurp(root + "/runs"), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, PlayerSignal,
                         ::testing::Values(SIGHUP, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXFSZ, SIGVTALRM, SIGRTMIN,
                                           SIGRTMAX, SIGSEGV, SIGBUS, SIGABRT, SIGTRAP, SIGSYS),
                         signal_name);

class PlayerSessionFolderSignal : public PlayerSignal {};

// With MENUTEMP unset the session folder goes on such a signal too.
TEST_P(PlayerSessionFolderSignal, RemovesTheSessionFolder) {
  int sig = GetParam();
  menutemp.clear();
  shell_run(1, waiting_shell(root, sig));
  pid_t pid = start("COMSPEC='" + root + "/fakecmd' XDG_RUNTIME_DIR='" + root + "'");
  ASSERT_TRUE(wait_for(root + "/waiting"));
  ASSERT_EQ(kill(pid, sig), 0);
  int status = wait_status(pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
  EXPECT_EQ(std::system(("rmdir '" + root + "/tavlo'").c_str()), 0) << "the session folder stayed";
}

INSTANTIATE_TEST_SUITE_P(Signals, PlayerSessionFolderSignal, ::testing::Values(SIGHUP, SIGSEGV, SIGABRT), signal_name);

// A launcher killed outright cannot pass anything on: the shell still gets
// a hang-up instead of running on without it.
TEST_F(PlayerProcess, TheShellOfAKilledLauncherGetsAHangUp) {
  shell_run(1, waiting_shell(root, SIGHUP));
  pid_t pid = start("COMSPEC='" + root + "/fakecmd'");
  ASSERT_TRUE(wait_for(root + "/waiting"));
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  wait_status(pid);
  EXPECT_TRUE(wait_for(root + "/got")) << "the shell outlived the launcher";
}

class PlayerSignalThroughInterpreter : public PlayerSignal {};

// Through the real interpreter: the program the launch batch runs gets the
// signal, the interpreter waits for it and ends, and so does the launcher.
TEST_P(PlayerSignalThroughInterpreter, ReachesTheProgramOfTheLaunchBatch) {
  int sig = GetParam();
  put(root + "/prog",
      "#!/bin/sh\n"
      "trap 'sleep 0.3; echo done > \"" + root + "/done\"; exit 0' " + std::to_string(sig) + "\n"
      "echo $$ > \"" + root + "/waiting\"\n"
      "while :; do sleep 0.05; done\n",
      0700);
  shell_run(1, "printf '" + root + "/prog\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  pid_t pid = start("-u COMSPEC");
  ASSERT_TRUE(wait_for(root + "/waiting"));
  ASSERT_EQ(kill(pid, sig), 0);
  int status = wait_status(pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
  EXPECT_EQ(slurp(root + "/done"), "done\n") << "the program was not waited for";
  EXPECT_EQ(slurp(root + "/runs"), "1\n");
  EXPECT_FALSE(exists(root + "/temp/$$MENU$$.BAT"));
}

INSTANTIATE_TEST_SUITE_P(Signals, PlayerSignalThroughInterpreter,
                         ::testing::Values(SIGTERM, SIGUSR1, SIGALRM, SIGRTMIN, SIGABRT), signal_name);

// What the shell leaves in its session folder goes with it at the end, but
// a link there is removed, never followed: the folder it leads to keeps
// its file.
TEST_F(PlayerProcess, TheSessionFolderGoesWithoutFollowingALinkInIt) {
  menutemp.clear();
  mkdir((root + "/elsewhere").c_str(), 0700);
  put(root + "/elsewhere/file", "kept");
  shell_run(1, "h=$(printf '%s' \"$MENUTEMP\" | sed 's/^C://; s/\\\\/\\//g')\n"
               "ln -s '" + root + "/elsewhere' \"$h/LINK\"; mkdir \"$h/SUB\"; : > \"$h/SUB/F\"\n"
               "ls \"$h\" > '" + root + "/seen'\n");
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd' XDG_RUNTIME_DIR='" + root + "'"), 0) << slurp(root + "/stderr");
  ASSERT_EQ(slurp(root + "/seen"), "LINK\nSUB\n") << "the shell could not leave them";
  EXPECT_EQ(slurp(root + "/elsewhere/file"), "kept") << "the link was followed";
  EXPECT_EQ(std::system(("rmdir '" + root + "/tavlo'").c_str()), 0) << "the session folder stayed";
}

// The names in the private folder root/tavlo besides those the test put
// there, one a line, sorted.
std::string session_names(const std::string& root) {
  put(root + "/list", "");
  std::system(("LC_ALL=C ls '" + root + "/tavlo' | grep -v -e '^0000ABCD$' -e '^notes$' > '" + root + "/list'").c_str());
  return slurp(root + "/list");
}

// A launcher killed outright leaves its session folder behind: the next
// one of the user removes it, but never the folder of a session that still
// runs, and never what a link or another name in the private folder leads to.
TEST_F(PlayerProcess, AKilledSessionsFolderIsRemovedAtTheNextStartAndALiveOneIsKept) {
  menutemp.clear();
  const std::string env = "COMSPEC='" + root + "/fakecmd' XDG_RUNTIME_DIR='" + root + "'";
  mkdir((root + "/tavlo").c_str(), 0700);
  mkdir((root + "/kept").c_str(), 0700);
  put(root + "/kept/file", "x");
  ASSERT_EQ(symlink((root + "/kept").c_str(), (root + "/tavlo/0000ABCD").c_str()), 0);
  mkdir((root + "/tavlo/notes").c_str(), 0700);

  shell_run(1, waiting_shell(root));
  pid_t killed = start(env);
  ASSERT_TRUE(wait_for(root + "/waiting"));
  ASSERT_EQ(kill(killed, SIGKILL), 0);
  wait_status(killed);
  const std::string killed_name = session_names(root);
  ASSERT_EQ(killed_name.size(), 9u) << "the killed session's folder stays:\n" << killed_name;

  std::remove((root + "/waiting").c_str());
  shell_run(2, waiting_shell(root));
  pid_t live = start(env);
  ASSERT_TRUE(wait_for(root + "/waiting"));
  const std::string live_name = session_names(root);
  EXPECT_EQ(live_name.size(), 9u) << "the killed session's folder stayed beside the live one:\n" << live_name;
  EXPECT_NE(live_name, killed_name);
  EXPECT_EQ(tavloop(env), 0) << slurp(root + "/stderr");  // a third session, while the second runs
  EXPECT_EQ(session_names(root), live_name) << "the live session's folder went, or the third stayed";
  ASSERT_EQ(kill(live, SIGHUP), 0);
  wait_status(live);
  EXPECT_EQ(session_names(root), "");
  EXPECT_TRUE(exists(root + "/tavlo/0000ABCD") && exists(root + "/tavlo/notes")) << "what the test put there went";
  EXPECT_EQ(slurp(root + "/kept/file"), "x") << "a link was followed";
}

// Every "@" in text replaced by root.
std::string at_root(std::string text, const std::string& root) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, root);
  return text;
}

// Two log-ins of one user at the same time, MENUTEMP unset: each session
// hands off in a folder of its own, neither sees or deletes the other's
// launch batch, both get the editor, and both folders go at the end.
TEST_F(PlayerProcess, TwoSessionsOfOneUserKeepTheirHandOffFilesApart) {
  mkdir((root + "/tavlo").c_str(), 0700);
  put(root + "/editor", "#!/bin/sh\n", 0700);
  ASSERT_EQ(symlink((root + "/editor").c_str(), (root + "/tavlo/TAVEDIT.EXE").c_str()), 0);
  // The stand-in shell runs in the session's own folder (A or B): on its
  // first run it leaves a batch naming the session and waits until both
  // sessions have theirs, then notes what its hand-off folder holds.
  put(root + "/menu/TAVPICK.EXE", at_root(R"SH(#!/bin/sh
n=$(($(cat runs 2>/dev/null || echo 0) + 1)); echo $n > runs
h=$(printf '%s' "$MENUTEMP" | sed 's/^C://; s/\\/\//g')
rm -f "$h/\$\$MENU\$\$.BAT"
[ $n = 1 ] || exit 0
me=$(cat name)
printf 'echo %s\r\n' "$me" > "$h/\$\$MENU\$\$.BAT"
readlink "$h/TAVEDIT.EXE" > "@/editor-$me"
touch "@/ready-$me"
for i in $(seq 200); do [ -f @/ready-A ] && [ -f @/ready-B ] && break; sleep 0.05; done
ls "$h" > "@/files-$me"
)SH", root), 0755);
  // The stand-in interpreter notes each batch it runs: its path, then its text.
  put(root + "/fakecmd", at_root(R"SH(#!/bin/sh
case "$2" in *'$$MENU$$.BAT'*)
  path=$(printf '%s' "$2" | sed 's/^C://; s/\\/\//g; s/ *$//')
  printf '%s|%s' "$2" "$(cat "$path")" >> @/interp ;;
esac
)SH", root), 0755);
  const std::string sessions[2] = {"A", "B"};
  pid_t pids[2];
  for (int i = 0; i < 2; ++i) {
    std::string dir = root + "/" + sessions[i];
    mkdir(dir.c_str(), 0700);
    put(dir + "/name", sessions[i]);
    std::string line = "cd '" + dir + "' && exec env -u MENUTEMP XDG_RUNTIME_DIR='" + root + "' MENUPROG='" + root +
                       "/menu' COMSPEC='" + root + "/fakecmd' '" TAVLOOP_PROGRAM "' '" + root + "/TAVLOOP.COM' </dev/null >out 2>err";
    pids[i] = fork();
    if (pids[i] == 0) {
      execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  for (int i = 0; i < 2; ++i) {
    const std::string& me = sessions[i];
    int status = wait_status(pids[i]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << me << ": " << slurp(root + "/" + me + "/err");
    EXPECT_EQ(slurp(root + "/" + me + "/runs"), "2\n") << me;
    EXPECT_EQ(slurp(root + "/files-" + me), "$$MENU$$.BAT\nTAVEDIT.EXE\n") << me;
    EXPECT_EQ(slurp(root + "/editor-" + me), root + "/tavlo/TAVEDIT.EXE\n") << me;
  }
  // Two batches, each from its own folder, each with its own session's line.
  std::string interp = slurp(root + "/interp");
  std::size_t a = interp.find("|echo A"), b = interp.find("|echo B");
  ASSERT_NE(a, std::string::npos) << interp;
  ASSERT_NE(b, std::string::npos) << interp;
  std::string path_a = a < b ? interp.substr(0, a) : interp.substr(interp.find("\r\n") + 2, a - interp.find("\r\n") - 2);
  std::string path_b = b < a ? interp.substr(0, b) : interp.substr(interp.find("\r\n") + 2, b - interp.find("\r\n") - 2);
  EXPECT_NE(path_a, path_b) << interp;
  // The session folders are gone; the private folder keeps its own link.
  EXPECT_EQ(std::system(("test \"$(ls -A '" + root + "/tavlo')\" = TAVEDIT.EXE").c_str()), 0);
}

// Host programs of the session get the hand-off folder's host path beside
// MENUTEMP's DOS form: for a MENUTEMP given as a DOS path, and for the
// session's own folder when MENUTEMP is unset.
TEST_F(PlayerProcess, HostProgramsGetTheHandOffFoldersHostPath) {
  shell_run(1, "printf '%s\\n' \"$MENUTEMP_HOST\" > '" + root + "/host'; [ -d \"$MENUTEMP_HOST\" ] && echo folder >> '" + root +
                   "/host'\n");
  std::string dos = "C:" + root + "/temp";
  for (char& c : dos)
    if (c == '/') c = '\\';
  menutemp = dos;
  ASSERT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  EXPECT_EQ(slurp(root + "/host"), root + "/temp\nfolder\n");

  std::remove((root + "/runs").c_str());
  menutemp.clear();
  mkdir((root + "/tavlo").c_str(), 0700);
  ASSERT_EQ(tavloop("XDG_RUNTIME_DIR='" + root + "' COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  std::string host = slurp(root + "/host");
  EXPECT_EQ(host.rfind(root + "/tavlo/", 0), 0u) << host;
  EXPECT_EQ(host.substr(host.find('\n')), "\nfolder\n") << "the session folder, there while the session runs";
}

// The session's own folder is locked while the session runs, so that a
// clean-up of stale session folders passes it over; a folder MENUTEMP names
// is not the session's to lock.
TEST_F(PlayerProcess, TheSessionFolderIsLockedWhileTheSessionRuns) {
  shell_run(1, "if flock -n \"$MENUTEMP_HOST\" true; then echo free; else echo locked; fi > '" + root + "/lock'\n");
  ASSERT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  EXPECT_EQ(slurp(root + "/lock"), "free\n") << "MENUTEMP's folder";

  std::remove((root + "/runs").c_str());
  menutemp.clear();
  mkdir((root + "/tavlo").c_str(), 0700);
  ASSERT_EQ(tavloop("XDG_RUNTIME_DIR='" + root + "' COMSPEC='" + root + "/fakecmd'"), 0) << slurp(root + "/stderr");
  EXPECT_EQ(slurp(root + "/lock"), "locked\n") << "the session's own folder";
}

}  // namespace
}  // namespace player_test
