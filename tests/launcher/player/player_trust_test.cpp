// What tavloop runs when others could replace it: the launcher image and
// every program the step list starts (the menu shell first) are refused
// with their reason, also when tavloop is started by hand; a program the
// launch batch names that the interpreter refuses leaves the cycle going.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "tests/launcher/player/process_fixture.h"

namespace player_test {
namespace {

struct RefusalCase {
  const char* what;
  const char* change;   // sh lines run in the test's folder before tavloop
  const char* env;      // more variables for tavloop
  const char* says;     // tavloop's line on standard error; "@" is the test's folder
  const char* given_away;  // a file or folder made another user's ("@" is the test's folder), or nullptr
};

// text with each "@" replaced by folder.
std::string in_folder(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder);
  return text;
}

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class PlayerRefused : public PlayerProcess, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PlayerRefused, EndsWithItsReasonAndRunsNothing) {
  const RefusalCase& c = GetParam();
  ASSERT_EQ(std::system(("cd '" + root + "' && " + c.change).c_str()), 0);
  if (c.given_away) give_away(in_folder(c.given_away, root));
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd' " + c.env), 1);
  std::string err = slurp(root + "/stderr");
  EXPECT_NE(err.find("tavloop: " + in_folder(c.says, root) + "\n"), std::string::npos) << err;
  EXPECT_FALSE(exists(root + "/runs")) << "the shell ran";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerRefused,
    ::testing::Values(
        RefusalCase{"a shell its group can write", "chmod 775 menu/TAVPICK.EXE", "",
                    "@/menu/TAVPICK.EXE: not run: @/menu/TAVPICK.EXE is writable by its group", nullptr},
        RefusalCase{"a shell in a folder everyone can write", "chmod 777 menu", "",
                    "@/menu/TAVPICK.EXE: not run: @/menu is writable by everyone", nullptr},
        RefusalCase{"a shell of another user's", "true", "",
                    "@/menu/TAVPICK.EXE: not run: @/menu/TAVPICK.EXE belongs to user 65534", "@/menu/TAVPICK.EXE"},
        RefusalCase{"an image everyone can write", "chmod 666 TAVLOOP.COM", "",
                    "TAVLOOP.COM: refused: @/TAVLOOP.COM is writable by everyone", nullptr},
        RefusalCase{"an image in a folder of another user's", "true", "",
                    "TAVLOOP.COM: refused: @ belongs to user 65534", "@"},
        RefusalCase{"an image of the user's own in a locked session", "true", "TAVLOCK=Y",
                    "TAVLOOP.COM: refused: @/TAVLOOP.COM belongs to you", nullptr},
        RefusalCase{"a lock that is neither Y nor N", "true", "TAVLOCK=1",
                    "TAVLOCK=1 is not a lock: it is Y (a locked session) or N", nullptr}));

// The interpreter names the program it would not run, waits for a key so
// that the line can be read before the menu covers it, and the menu comes
// back.
TEST_F(PlayerProcess, AProgramTheInterpreterRefusesLeavesTheCycleGoing) {
  mkdir((root + "/open").c_str(), 0777);
  chmod((root + "/open").c_str(), 0777);
  put(root + "/open/hello", "#!/bin/sh\ntouch '" + root + "/hello-ran'\n", 0755);
  shell_run(1, "printf 'echo off\\r\\n" + root + "/open/hello\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  EXPECT_EQ(tavloop("COMSPEC='" TAVCMD_PROGRAM "'", "k"), 0) << slurp(root + "/stderr");
  EXPECT_FALSE(exists(root + "/hello-ran"));
  EXPECT_EQ(slurp(root + "/runs"), "2\n");
  std::string out = slurp(root + "/stdout");
  EXPECT_NE(out.find(root + "/open/hello: not run: " + root + "/open is writable by everyone\r\nPress any key to continue . . .\r\n"),
            std::string::npos)
      << out;
}

// An interpreter others can replace runs nothing, and says so once before
// the menu comes back.
TEST_F(PlayerProcess, AnInterpreterOthersCanReplaceIsNotRun) {
  chmod((root + "/fakecmd").c_str(), 0777);
  shell_run(1, "printf 'echo batch\\r\\n' > \"$MENUTEMP/\\$\\$MENU\\$\\$.BAT\"\n");
  EXPECT_EQ(tavloop("COMSPEC='" + root + "/fakecmd'", "k"), 0);
  EXPECT_EQ(slurp(root + "/interp"), "");
  std::string out = slurp(root + "/stdout");
  std::string line = "tavloop: the command interpreter " + root + "/fakecmd is not run: " + root +
                     "/fakecmd is writable by everyone\r\nStrike any key when ready...\r\n";
  std::size_t at = out.find(line);
  EXPECT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find(line, at + 1), std::string::npos) << "named more than once: " << out;
  EXPECT_EQ(slurp(root + "/runs"), "2\n");
}

}  // namespace
}  // namespace player_test
