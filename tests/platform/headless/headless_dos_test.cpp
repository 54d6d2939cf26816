// The DOS side of the headless machine: its folder, environment, date,
// command tail and program exit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/headless/headless.h"
#include "toolkit/keycodes.h"

namespace {

namespace scan = tk::scan;

// The headless and pc functions all work on one shared machine, so each test starts with a reset
// to be free of what the test before it left.
class PlatformHeadlessDos : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }
};

// The folder's path is copied before the second reset, because host_root() names a different
// folder afterwards.
TEST_F(PlatformHeadlessDos, ResetGivesAFreshEmptyFolderAsC) {
  std::string first = headless::host_root();
  ASSERT_TRUE(std::filesystem::is_directory(first));
  EXPECT_TRUE(std::filesystem::is_empty(first));
  pc::FileHandle h;
  ASSERT_EQ(pc::file_create("C:\\Main.mnu", pc::Access::Shared, h), 0);
  EXPECT_EQ(pc::file_close(h), pc::kOk);
  EXPECT_TRUE(std::filesystem::exists(first + "/Main.mnu"));
  // The name is looked up without regard to letter case, and the result has the spelling the file
  // was created with.
  EXPECT_EQ(headless::host_path("c:\\MAIN.MNU"), first + "/Main.mnu");

  // Moving into a subfolder gives the reset a current directory to undo.
  ASSERT_EQ(pc::make_dir("SUB", pc::Access::Shared), 0);
  ASSERT_EQ(pc::change_dir("SUB"), 0);
  headless::reset();
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_NE(headless::host_root(), first);
  // Drives count from 0 for A, so 2 is C.
  EXPECT_EQ(pc::current_drive(), 2);
  // The old content shows that current_dir really writes its result: the root is given as an empty
  // path.
  core::Text path("junk");
  EXPECT_EQ(pc::current_dir(0, path), 0);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(pc::find_first("*", 0), 2);
}

// The mask drops the file type bits and leaves the permissions, which must let in the owner alone.
TEST_F(PlatformHeadlessDos, PrivateTempDirLiesInsideTheMachine) {
  core::Text path;
  ASSERT_EQ(pc::private_temp_dir(path), 0);
  EXPECT_EQ(path, "C:\\TEMP");
  struct stat st;
  ASSERT_EQ(stat((headless::host_root() + "/TEMP").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// The folder lies inside the machine's own, so it goes when a reset removes that. Once D is the
// current drive, a name without a drive resolves there.
TEST_F(PlatformHeadlessDos, AnotherDriveMapsOntoAHostFolder) {
  std::string folder = headless::host_root() + "/elsewhere";
  std::filesystem::create_directory(folder);
  headless::map_drive('D', folder);
  pc::select_drive(3);
  EXPECT_EQ(pc::current_drive(), 3);
  EXPECT_EQ(headless::host_path("x.txt"), folder + "/x.txt");
}

// Setting a name again replaces its value, and names match by letter case. A variable set to an
// empty value is still found, unlike one that was not set.
TEST_F(PlatformHeadlessDos, EnvironmentIsInMemoryByExactName) {
  core::Text value;
  EXPECT_FALSE(pc::env_get("PATH", value));
  headless::set_env("MENUFILE", "C:\\MENUS");
  headless::set_env("MENUTEMP", "C:\\TEMP");
  headless::set_env("MENUFILE", "D:\\");
  ASSERT_TRUE(pc::env_get("MENUFILE", value));
  EXPECT_EQ(value, "D:\\");
  EXPECT_FALSE(pc::env_get("menufile", value));
  headless::set_env("EMPTY", "");
  ASSERT_TRUE(pc::env_get("EMPTY", value));
  EXPECT_TRUE(value.empty());
  headless::unset_env("MENUFILE");
  EXPECT_FALSE(pc::env_get("MENUFILE", value));
  EXPECT_TRUE(pc::env_get("MENUTEMP", value));
}

TEST_F(PlatformHeadlessDos, DateAndCommandTail) {
  pc::Date d = pc::system_date();
  EXPECT_EQ(d.year, 1993);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 25);
  headless::set_date(2000, 2, 29);
  d = pc::system_date();
  EXPECT_EQ(d.year, 2000);
  EXPECT_EQ(d.month, 2);
  EXPECT_EQ(d.day, 29);

  core::Text tail("junk");
  pc::command_tail(tail);
  EXPECT_TRUE(tail.empty());
  // The leading blanks and the mixed case must come through unchanged.
  headless::set_command_tail("  /Abc");
  pc::command_tail(tail);
  EXPECT_EQ(tail, "  /Abc");
}

int returns_seven() { return 7; }

void leave(uint8_t code) { pc::program_exit(code); }

// If program_exit came back to its caller, the run would give 0 and not 42.
int exits_deep_inside() {
  leave(42);
  return 0;
}

// A program can end by returning from its entry or by program_exit further down the calls; run
// gives the code either way.
TEST_F(PlatformHeadlessDos, RunGivesTheExitCode) {
  EXPECT_EQ(headless::run(returns_seven), 7);
  EXPECT_EQ(headless::run(exits_deep_inside), 42);
}

// The clock passes the key's time at 10 ms before the reset and again after it. A script that
// outlived the reset would deliver 'a' to the last read.
TEST_F(PlatformHeadlessDos, ResetForgetsScriptHookAndTones) {
  headless::key_at(10, 'a', scan::LetterKey('a'));
  pc::set_tick_hook([] {});
  pc::speaker_tone(300, pc::tone_ticks(2));
  headless::advance(500);
  headless::reset();
  EXPECT_EQ(headless::now_ms(), 0u);
  EXPECT_EQ(pc::tick_hook(), nullptr);
  EXPECT_TRUE(headless::tones().empty());
  uint8_t ch;
  headless::advance(100);
  EXPECT_FALSE(pc::console_read(ch));
}

}  // namespace
