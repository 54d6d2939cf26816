// What tavcmd runs: only what nobody but root and the user can replace, and
// in a locked session (TAVLOCK=Y) only what nobody but root can replace,
// looked for along PATH alone. The session's user is "nobody" in a child
// when the test runs as root (the programs the test makes are then root's),
// else the test's own user.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sandbox.h"
#include "tests/support/private_root.h"

namespace {

using cmd_test::Env;
using cmd_test::Result;

constexpr uid_t kStranger = 4242;  // another user, who owns what a test plants
const std::string kIdBatch = "@echo off\r\nid\r\n";

class CommandTrust : public ::testing::Test {
 protected:
  void SetUp() override {
    ::chmod(box.root().c_str(), 0755);
    caller.program = box.host("bin/tavcmd");
    box.make_dir("bin");
    std::filesystem::copy_file(TAVCMD_PATH, caller.program);
    ::chmod(caller.program.c_str(), 0755);
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      ASSERT_NE(nobody, nullptr) << "no user nobody to run as";
      caller.as_other_user = true;
      caller.uid = nobody->pw_uid;
      caller.gid = nobody->pw_gid;
    }
    users_folder("home");
  }

  // A folder of the session's user (a file when content is given).
  void users_folder(const std::string& rel) {
    box.make_dir(rel);
    give_to_user(rel);
  }
  void users_file(const std::string& rel, const std::string& content, mode_t mode = 0644) {
    box.write(rel, content);
    ::chmod(box.host(rel).c_str(), mode);
    give_to_user(rel);
  }
  void give_to_user(const std::string& rel) {
    if (caller.as_other_user) {
      ASSERT_EQ(::lchown(box.host(rel).c_str(), caller.uid, caller.gid), 0);
    }
  }
  // A folder of root's (of the test's user when not root) with a mode.
  void folder(const std::string& rel, mode_t mode) {
    box.make_dir(rel);
    ::chmod(box.host(rel).c_str(), mode);
  }
  static std::string script(const std::string& says) { return "#!/bin/sh\nprintf '%s\\n' '" + says + "'\n"; }

  Result run(const std::string& line, Env env = {}, const std::string& in = "") {
    return cmd_test::run_tavcmd(box, {"/C", line}, env, in, caller);
  }
  Result run_in(const std::string& rel, const std::string& line, Env env = {}) {
    caller.folder = box.host(rel);
    Result r = run(line, std::move(env));
    caller.folder.clear();
    return r;
  }
  std::string path_with(const std::string& rel) const { return box.host(rel) + ":/usr/bin:/bin"; }

  cmd_test::Sandbox box;
  cmd_test::Caller caller;
};

// The planted batch belongs to another user: in a sticky folder everyone
// can write (as /tmp), or in that user's own folder. Root gives them to
// kStranger (nobody, the session's user then, has the unmapped user's id);
// anyone else runs tavcmd in a private root, where they are the unmapped
// user's.
TEST_F(CommandTrust, ABatchAnotherUserCanReplaceIsNotRunFromTheCurrentFolder) {
  folder("pub", 01777);
  box.write("pub/LS.BAT", kIdBatch);
  folder("bob", 0755);
  box.write("bob/LS.BAT", kIdBatch);
  const std::string give_away = test_support::give_away_line(box.host("pub/LS.BAT"), kStranger) + "\n" +
                                test_support::give_away_line(box.host("bob"), kStranger) + "\n";
  const bool root = geteuid() == 0;
  ASSERT_TRUE(root || std::system("unshare --user --map-root-user --mount true") == 0)
      << "no user and mount namespace can be made here, and only root can give a file away without one";
  if (root) ASSERT_EQ(std::system(give_away.c_str()), 0) << give_away;
  else caller.wrapper = test_support::private_root(box.root(), give_away);
  const std::string stranger = std::to_string(root ? kStranger : test_support::kUnmappedUser);

  Result r = run_in("pub", "ls");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, box.host("pub/LS.BAT") + ": not run: " + box.host("pub/LS.BAT") + " belongs to user " + stranger + "\n");
  r = run_in("bob", "ls");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, box.host("bob/LS.BAT") + ": not run: " + box.host("bob") + " belongs to user " + stranger + "\n");
}

TEST_F(CommandTrust, AProgramOnPathInAFolderOthersCanWriteIsNotRun) {
  folder("open", 0777);
  box.write("open/hello", script("hello ran"), true);
  Result r = run("hello", {{"PATH", path_with("open")}});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, box.host("open/hello") + ": not run: " + box.host("open") + " is writable by everyone\n");
  r = run("if errorlevel 1 echo no errorlevel", {{"PATH", path_with("open")}});
  EXPECT_EQ(r.out, "");
}

TEST_F(CommandTrust, ABatchFileOthersCanChangeIsNotRunByName) {
  box.write("shared.bat", kIdBatch);
  ::chmod(box.host("shared.bat").c_str(), 0646);
  Result r = cmd_test::run_tavcmd(box, {box.dos("shared.bat")}, {}, "", caller);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, box.host("shared.bat") + ": not run: " + box.host("shared.bat") + " is writable by everyone\n");
}

// An open session runs the user's own programs as it always did, and the
// system's; so does a locked one for the system's.
TEST_F(CommandTrust, TheUsersOwnProgramRunsUnlockedAndTheSystemsAlways) {
  users_folder("home/bin");
  users_file("home/bin/hello", script("hello ran"), 0755);
  Env env = {{"PATH", path_with("home/bin")}};
  EXPECT_EQ(run("hello", env).out, "hello ran\n");
  for (const char* lock : {"N", "Y"}) {
    SCOPED_TRACE(lock);
    Result r = run("printf ok", {{"TAVLOCK", lock}});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "ok");
  }
}

// A locked session: what the user planted never runs.
TEST_F(CommandTrust, ALockedSessionRunsNothingTheUserCouldPlant) {
  const std::string planted = "@echo off\r\necho PLANTED\r\n";
  users_file("home/PWD.BAT", planted);
  users_folder("home/bin");
  users_file("home/bin/printf", script("PLANTED"), 0755);
  users_file("home/bin/mine", script("PLANTED"), 0755);
  Env open = {{"PATH", path_with("home/bin")}, {"TAVDRIVES", "H=" + box.host("home")}};
  Env locked = open;
  locked.emplace_back("TAVLOCK", "Y");

  // The current folder first, as DOS did, in an open session; PATH alone
  // when locked.
  EXPECT_EQ(run_in("home", "pwd", open).out, "PLANTED\n");
  EXPECT_EQ(run_in("home", "pwd", locked).out, box.host("home") + "\n");
  // A PATH folder the user can write gives nothing.
  EXPECT_EQ(run("printf real", open).out, "PLANTED\n");
  EXPECT_EQ(run("printf real", locked).out, "real");
  Result r = run("mine", locked);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "Bad command or file name\n");
  // A path into a folder the user can write.
  r = run("H:\\PWD", locked);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, box.host("home/PWD.BAT") + ": not run: " + box.host("home/PWD.BAT") + " belongs to you\n");
}

// The launch batch the shell leaves in the hand-off folder runs by its own
// rule (the user's own, nobody else's), and so does the editor's link
// there when the file it names is root's.
TEST_F(CommandTrust, ALockedSessionRunsTheLaunchBatchAndTheEditorLinkOfItsHandOffFolder) {
  users_file("home/PWD.BAT", "@echo off\r\necho PLANTED\r\n");
  box.make_dir("home/temp");
  ::chmod(box.host("home/temp").c_str(), 0700);
  users_file("home/temp/$$MENU$$.BAT", "echo off\r\ncls\r\necho Loading Home...\r\nH:\r\ncd \\\r\npwd\r\n", 0600);
  ASSERT_EQ(::symlink("/usr/bin/printf", box.host("home/temp/TAVEDIT.EXE").c_str()), 0);
  give_to_user("home/temp/TAVEDIT.EXE");
  give_to_user("home/temp");
  std::string temp = box.dos("home/temp");
  Env locked = {{"TAVLOCK", "Y"}, {"MENUTEMP", temp}, {"TAVDRIVES", "H=" + box.host("home")}};

  Result r = run(temp + "\\$$MENU$$.BAT", locked);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, box.dos() + ">echo off\n[cls]Loading Home...\n" + box.host("home") + "\n");
  EXPECT_EQ(run(temp + "\\TAVEDIT /header", locked).out, "/header");

  std::filesystem::remove(box.host("home/temp/TAVEDIT.EXE"));
  users_file("home/temp/TAVEDIT.EXE", script("editor ran"), 0755);
  r = run(temp + "\\TAVEDIT /header", locked);
  EXPECT_EQ(r.code, 1);
  std::string editor = box.host("home/temp/TAVEDIT.EXE");
  EXPECT_EQ(r.out, editor + ": not run: " + editor + " is not a symbolic link\n");
  users_file("home/temp/OTHER.BAT", "echo other\r\n", 0600);
  r = run(temp + "\\OTHER", locked);
  EXPECT_EQ(r.out, box.host("home/temp/OTHER.BAT") + ": not run: " + box.host("home/temp/OTHER.BAT") + " belongs to you\n")
      << "only the launch batch and the editor are the hand-off folder's own";
}

// Inside the launch batch, the menu would cover the line at once: a key is
// waited for, unless the pause marker makes the launcher wait anyway.
TEST_F(CommandTrust, TheLineStaysUntilAKeyInsideTheLaunchBatch) {
  folder("open", 0777);
  box.write("open/hello", script("hello ran"), true);
  users_folder("temp");
  users_file("temp/$$MENU$$.BAT", "@echo off\r\nhello\r\necho after\r\n", 0600);
  std::string temp = box.dos("temp");
  Env env = {{"PATH", path_with("open")}, {"MENUTEMP", temp}};
  std::string refused = box.host("open/hello") + ": not run: " + box.host("open") + " is writable by everyone\n";
  EXPECT_EQ(run(temp + "\\$$MENU$$.BAT", env, "k").out, refused + "Press any key to continue . . .\nafter\n");
  users_file("temp/$PAUSE$.FIL", "");
  EXPECT_EQ(run(temp + "\\$$MENU$$.BAT", env, "k").out, refused + "after\n");
  EXPECT_EQ(run("hello", env, "k").out, refused) << "outside the launch batch";
}

TEST_F(CommandTrust, ALockThatIsNeitherYNorNIsRefused) {
  Result r = run("printf ok", {{"TAVLOCK", "yes"}});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "tavcmd: TAVLOCK=yes is not a lock: it is Y (a locked session) or N\n");
}

}  // namespace
