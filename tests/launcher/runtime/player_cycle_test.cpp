// The whole launcher cycle on in-memory services with a stand-in shell,
// played from the assembled image and from the cycle laid out in the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "launcher/runtime/image.h"
#include "launcher/runtime/player.h"
#include "launcher/steps.h"
#include "tests/launcher/runtime/fake_services.h"
#include "tests/launcher/runtime/test_image.h"

namespace player_test {
namespace {

const std::string kBatch = "C:\\TMP\\$$MENU$$.BAT";
const std::string kPause = "C:\\TMP\\$PAUSE$.FIL";
const std::string kReturn = "C:\\TMP\\$RETURN$.FIL";
const std::string kShell = "C:\\MENU\\TAVPICK.EXE";
const std::string kPlainTail = " /" + std::string(50, 'x') + " /" + std::string(50, 'x');
const std::string kClosing = "Type TAVLOOP to return to the menu.\nReturning to DOS...\n";

enum class Source { Laid, Built };

// One run of the stand-in shell: what it finds and leaves.
using ShellRun = std::function<void(FakeServices&)>;

class PlayerCycle : public ::testing::TestWithParam<Source> {
 protected:
  void SetUp() override {
    image = GetParam() == Source::Laid ? cycle_image() : built_image();
    ASSERT_FALSE(image.empty()) << "cannot read the assembled launcher image";
    f.set_env("MENUTEMP", "C:\\TMP");
    f.set_env("MENUPROG", "C:\\MENU");
    f.set_env("COMSPEC", "C:\\TAVCMD.COM");
    f.add_file(kShell);
    f.on_child = [this](FakeServices& s, const Child& c) {
      if (c.interpreter || c.program != kShell) return FakeServices::interpret(s, c);
      tails.push_back(c.args);
      screens_at_start.push_back(s.screen());
      std::size_t n = tails.size() - 1;
      if (n < shell.size()) shell[n](s);
    };
  }

  // Fills the header slots as the installer does.
  void fill_slots(const std::string& line1, const std::string& line2) {
    std::string block = "/" + line1 + std::string(50 - line1.size(), ' ') + " /" + line2 + std::string(50 - line2.size(), ' ');
    std::copy(block.begin(), block.end(), image.begin() + launcher::kSlotBlockOffset);
  }

  uint8_t play() {
    EXPECT_EQ(launcher::check_image({image.data(), image.size()}), launcher::ImageFault::None);
    launcher::Image view({image.data(), image.size()});
    launcher::Played played = launcher::Player(view, f).run();
    EXPECT_EQ(played.ending, launcher::Ending::EndStep);
    return played.exit_code;
  }

  std::vector<uint8_t> image;
  FakeServices f;
  std::vector<ShellRun> shell;
  std::vector<std::string> tails;
  std::vector<std::string> screens_at_start;
};

// A shell run that leaves a launch batch (and a return-state file).
ShellRun choose(bool pause) {
  return [pause](FakeServices& s) {
    s.add_file("C:\\TMP\\$$menu$$.bat");
    s.add_file("C:\\TMP\\$return$.fil");
    if (pause) s.add_file("C:\\TMP\\$pause$.fil");
  };
}

TEST_P(PlayerCycle, LeavingTheShellAtOnceEndsWithTheClosingLines) {
  EXPECT_EQ(play(), 0);
  ASSERT_EQ(tails.size(), 1u);
  EXPECT_EQ(screens_at_start[0], "TAVLOOP ver. 1.24.0 (t)\nChecking files...\nLoading menu...\n");
  EXPECT_EQ(f.screen(), kClosing);
  EXPECT_EQ(f.children.size(), 1u);
}

TEST_P(PlayerCycle, StaleFilesAreDeletedBeforeTheShellStarts) {
  f.add_file(kBatch);
  f.add_file(kReturn);
  bool clean = false;
  shell = {[&](FakeServices& s) { clean = !s.has_file(kBatch) && !s.has_file(kReturn); }};
  play();
  EXPECT_TRUE(clean);
  ASSERT_EQ(f.children.size(), 3u);
  EXPECT_EQ(f.children[0].args, "/C DEL C:\\TMP\\$$menu$$.bat");
  EXPECT_EQ(f.children[1].args, "/C DEL C:\\TMP\\$return$.fil");
  EXPECT_EQ(f.children[0].program, "C:\\TAVCMD.COM");
}

TEST_P(PlayerCycle, TheShellGetsThe104CharacterTailEveryTime) {
  shell = {choose(false), choose(false)};
  play();
  ASSERT_EQ(tails.size(), 3u);
  for (const std::string& tail : tails) EXPECT_EQ(tail, kPlainTail);
}

TEST_P(PlayerCycle, TheHeaderSlotsTravelInTheTailPadded) {
  fill_slots("Acme Ltd", std::string(50, 'Z'));
  play();
  ASSERT_EQ(tails.size(), 1u);
  EXPECT_EQ(tails[0], " /Acme Ltd" + std::string(42, ' ') + " /" + std::string(50, 'Z'));
  EXPECT_EQ(tails[0].size(), 104u);
}

TEST_P(PlayerCycle, TheLaunchBatchRunsThroughTheInterpreterAndIsDeleted) {
  shell = {choose(false)};
  std::vector<std::string> ran;
  f.on_batch = [&](FakeServices&, const std::string& path) { ran.push_back(path); };
  play();
  EXPECT_EQ(ran, std::vector<std::string>{kBatch});
  EXPECT_FALSE(f.has_file(kBatch));
  bool found = false;
  for (const Child& c : f.children) found |= c.interpreter && c.args == "/C " + kBatch + "  ";
  EXPECT_TRUE(found);
}

TEST_P(PlayerCycle, WithoutPauseTheShellStartsBelowTheProgramsOutput) {
  shell = {choose(false)};
  f.on_batch = [](FakeServices& s, const std::string&) { s.write_output("program output\r\n"); };
  play();
  ASSERT_EQ(tails.size(), 2u);
  EXPECT_EQ(screens_at_start[1], "program output\nLoading menu...\n");
  EXPECT_EQ(f.keys_read, 0);
}

TEST_P(PlayerCycle, APauseMarkerWaitsForAKeyThenClearsTheScreen) {
  shell = {choose(true)};
  f.on_batch = [](FakeServices& s, const std::string&) { s.write_output("program output\r\n"); };
  play();
  EXPECT_EQ(f.keys_read, 1);
  EXPECT_FALSE(f.has_file(kPause));
  ASSERT_EQ(tails.size(), 2u);
  EXPECT_EQ(screens_at_start[1], "Loading menu...\n");
  std::size_t prompt = f.transcript.find("program output\r\nStrike a key to return to the menu...<key>\r\n");
  ASSERT_NE(prompt, std::string::npos) << f.transcript;
  EXPECT_NE(f.transcript.find("<clear>Loading menu...", prompt), std::string::npos);
}

TEST_P(PlayerCycle, TheReturnStateFileSurvivesRestarts) {
  bool kept = false;
  shell = {choose(false), [&](FakeServices& s) { kept = s.has_file(kReturn); }};
  play();
  EXPECT_TRUE(kept);
}

TEST_P(PlayerCycle, AMissingShellIsNamedWithItsFolder) {
  f.set_env("MENUPROG", "C:\\NOPE");
  EXPECT_EQ(play(), 0);
  EXPECT_TRUE(tails.empty());
  EXPECT_EQ(f.screen(), "TAVLOOP ver. 1.24.0 (t)\nChecking files...\n"
                        "C:\\NOPE\\TAVPICK.EXE not found... see your network administrator.\n");
}

TEST_P(PlayerCycle, AMissingShellWithoutMenuprogBeginsWithABackslash) {
  f.environment.erase(f.environment.begin() + 1);
  EXPECT_EQ(play(), 0);
  EXPECT_NE(f.screen().find("\n\\TAVPICK.EXE not found... see your network administrator.\n"), std::string::npos);
}

TEST_P(PlayerCycle, AShellThatVanishesLaterEndsTheCycle) {
  shell = {[](FakeServices& s) {
    choose(false)(s);
    s.remove_file(kShell);
  }};
  EXPECT_EQ(play(), 0);
  EXPECT_EQ(tails.size(), 1u);
  EXPECT_NE(f.transcript.find("Loading menu...\r\nBad command or file name\r\n<clear>"), std::string::npos) << f.transcript;
  EXPECT_EQ(f.screen(), kClosing);
}

TEST_P(PlayerCycle, WithoutMenutempTheFilesAreInTheRoot) {
  f.environment.erase(f.environment.begin());
  f.add_file("C:\\$$MENU$$.BAT");
  play();
  EXPECT_EQ(f.children[0].args, "/C DEL \\$$menu$$.bat");
  EXPECT_FALSE(f.has_file("C:\\$$MENU$$.BAT"));
}

INSTANTIATE_TEST_SUITE_P(Images, PlayerCycle, ::testing::Values(Source::Laid, Source::Built),
                         [](const auto& info) { return info.param == Source::Laid ? "LaidOut" : "Assembled"; });

}  // namespace
}  // namespace player_test
