// Temporary files of the host backend: always new, never through a link,
// with the mode of the file they replace, and gone when a signal ends the
// program.
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <vector>

#include "tests/platform/host/host_fixture.h"

namespace {

// Checks how temporary files are named, which mode they get and when they disappear. The fixture
// feeds the names from a counter that starts again at 1 for each test, so a test knows the next
// name in advance: 00000001.$$$, then 00000002.$$$. The signal tests make their files in a forked
// child, because the signal is meant to end the process that gets it. A pipe tells the parent that
// the child has reached the point to be checked, and the parent then judges by the wait status and
// the names left in the folder.
uint32_t g_next = 0;
uint32_t counted() { return ++g_next; }

class PlatformTempFiles : public HostFolder {
 protected:
  void SetUp() override {
    HostFolder::SetUp();
    g_next = 0;
    host::set_temp_numbers(counted);
  }
  void TearDown() override {
    host::set_temp_numbers(nullptr);
    HostFolder::TearDown();
  }
  // Names in the folder that end in ".$$$".
  std::vector<std::string> temps(const std::string& relative = "") const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(host(relative))) {
      std::string name = e.path().filename().string();
      if (name.size() > 4 && name.substr(name.size() - 4) == ".$$$") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  int16_t create(const std::string& replaces, pc::Access access, core::Text& name) {
    pc::FileHandle h = -1;
    int16_t status = pc::file_create_temp(replaces, access, h, name);
    if (status == pc::kOk) {
      EXPECT_EQ(pc::file_close(h), pc::kOk);
    }
    return status;
  }
};

TEST_F(PlatformTempFiles, NeverUsesAnEntryThatIsThereAlready) {
  make_file("menus/victim.txt", "keep");
  make_file("menus/00000001.$$$", "planted");
  ASSERT_EQ(symlink(host("menus/victim.txt").c_str(), host("menus/00000002.$$$").c_str()), 0);
  // A link to nothing is the subtle case: an ordinary create would follow it and make the file
  // nowhere, which the check with exists below rules out. With numbers 1 to 4 taken, the new file
  // gets 5.
  ASSERT_EQ(symlink(host("menus/nowhere").c_str(), host("menus/00000003.$$$").c_str()), 0);
  make_dir("menus/00000004.$$$");
  core::Text name;
  ASSERT_EQ(create("C:\\MENUS\\MAIN.MNU", pc::Access::Shared, name), pc::kOk);
  EXPECT_EQ(text(name), "C:\\MENUS\\00000005.$$$");
  EXPECT_EQ(read_host(host("menus/victim.txt")), "keep");
  EXPECT_EQ(read_host(host("menus/00000001.$$$")), "planted");
  EXPECT_FALSE(exists(host("menus/nowhere")));
  EXPECT_EQ(read_host(host("menus/00000005.$$$")), "");
}

// Offers the same taken name at each try, so creation has to stop with a status after a limited
// number of tries instead of looping for ever.
uint32_t always_one() { return 1; }

TEST_F(PlatformTempFiles, GivesUpWhenNoNameIsFree) {
  make_file("00000001.$$$");
  host::set_temp_numbers(always_one);
  core::Text name;
  EXPECT_EQ(create("MAIN.MNU", pc::Access::Shared, name), pc::kFileExists);
  EXPECT_EQ(create("NODIR\\MAIN.MNU", pc::Access::Shared, name), pc::kPathNotFound);
}

TEST_F(PlatformTempFiles, CarryTheModeOfTheFileTheyReplace) {
  // The umask belongs to the whole process, so it is saved here and put back at the end. Under 077
  // a mode of 0640 would shrink to 0600, so finding 0640 proves that the old mode was applied in
  // full.
  const mode_t saved = umask(077);
  make_file("MAIN.MNU");
  chmod(host("MAIN.MNU").c_str(), 0640);
  core::Text name;
  ASSERT_EQ(create("main.mnu", pc::Access::Private, name), pc::kOk);
  EXPECT_EQ(mode_of(host::host_path(text(name))), 0640u) << "the umask takes nothing of the old mode away";
  ASSERT_EQ(create("NEW.MNU", pc::Access::Shared, name), pc::kOk);
  EXPECT_EQ(mode_of(host::host_path(text(name))), 0600u) << "a new file keeps what the umask leaves";
  umask(022);
  ASSERT_EQ(create("NEW.MNU", pc::Access::Shared, name), pc::kOk);
  EXPECT_EQ(mode_of(host::host_path(text(name))), 0644u);
  // Under the same umask of 022 the Shared file got 0644; Private narrows a new file to 0600,
  // though it left the 0640 of an existing one alone above.
  ASSERT_EQ(create("NEW.MNU", pc::Access::Private, name), pc::kOk);
  EXPECT_EQ(mode_of(host::host_path(text(name))), 0600u);
  umask(saved);
}

// In a child process: makes three temporary files, renames one and deletes
// another, says so through the pipe and waits for the signal.
[[noreturn]] void make_temps_and_wait(int ready) {
  core::Text name;
  pc::FileHandle h = -1;
  for (int i = 0; i < 3; ++i) {
    if (pc::file_create_temp("MAIN.MNU", pc::Access::Shared, h, name) != pc::kOk) _exit(90);
    EXPECT_EQ(pc::file_close(h), pc::kOk);
  }
  // The child's counter starts at 1, as the parent has made no file before the fork. After this
  // step only 00000003.$$$ is still temporary, and it is the one the signal has to clear away.
  if (pc::file_rename("00000001.$$$", "MAIN.MNU") != pc::kOk || pc::file_delete("00000002.$$$") != pc::kOk) _exit(91);
  if (write(ready, "r", 1) != 1) _exit(92);
  for (;;) pause();
}

// Runs make_temps_and_wait in a child, sends it sig and gives its wait status.
int signal_child(int sig, void (*before)()) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    if (before) before();
    make_temps_and_wait(pipe_fds[1]);
  }
  // The parent must give up its own writing end: if the child ends early, read then returns 0
  // instead of waiting for ever, no signal is sent, and the wait status shows the child's exit
  // code.
  close(pipe_fds[1]);
  char c = 0;
  bool ready = read(pipe_fds[0], &c, 1) == 1;
  close(pipe_fds[0]);
  if (ready) kill(child, sig);
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST_F(PlatformTempFiles, AreDeletedWhenASignalEndsTheProgram) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    int status = signal_child(sig, nullptr);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the signal takes its usual course, status " << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(temps(), std::vector<std::string>{});
    EXPECT_TRUE(exists(host("MAIN.MNU"))) << "a renamed file is no temporary file any more";
    // A MAIN.MNU left over would let the next signal's round pass the check above without any
    // rename.
    std::filesystem::remove(host("MAIN.MNU"));
  }
}

// A handler of the program's own that puts something back and then ends the
// program as the terminal guard does: the default action raised again.
void restore_and_end(int sig) {
  if (write(STDERR_FILENO, "", 0) < 0) _exit(93);
  // The default action must be back before the signal is raised again; otherwise it would come to
  // this handler once more instead of ending the program with a status that names the signal.
  signal(sig, SIG_DFL);
  raise(sig);
}
void install_restore_and_end() { signal(SIGTERM, restore_and_end); }

// One that catches the signal and goes on: the program's files stay.
volatile sig_atomic_t g_caught = 0;
void note_and_go_on(int) { g_caught = 1; }

TEST_F(PlatformTempFiles, AHandlerOfTheProgramsOwnRunsAndTheFilesGoOnlyWhenTheProgramEnds) {
  int status = signal_child(SIGTERM, install_restore_and_end);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(temps(), std::vector<std::string>{});
  std::filesystem::remove(host("MAIN.MNU"));

  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    signal(SIGUSR1, note_and_go_on);
    signal(SIGTERM, SIG_IGN);
    core::Text name;
    pc::FileHandle h = -1;
    if (pc::file_create_temp("MAIN.MNU", pc::Access::Shared, h, name) != pc::kOk) _exit(90);
    raise(SIGUSR1);
    raise(SIGTERM);
    // The byte is sent only if the child outlived both signals and the handler ran. The child then
    // ends by _exit and not by a signal, so its one file, number 1, is still in the folder for the
    // last check.
    _exit(g_caught == 1 && write(pipe_fds[1], "s", 1) == 1 ? 0 : 92);
  }
  close(pipe_fds[1]);
  char c = 0;
  EXPECT_EQ(read(pipe_fds[0], &c, 1), 1) << "a caught SIGUSR1 and an ignored SIGTERM do not end the program";
  close(pipe_fds[0]);
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(temps(), std::vector<std::string>{"00000001.$$$"}) << "the file of a program that goes on stays";
}

}  // namespace
