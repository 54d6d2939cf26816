// Which files are launcher images, and how the step list is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "launcher/runtime/image.h"
#include "launcher/runtime/player.h"
#include "tests/launcher/runtime/fake_services.h"
#include "tests/launcher/runtime/test_image.h"

namespace player_test {
namespace {

using launcher::ImageFault;

ImageFault check(const std::vector<uint8_t>& bytes) { return launcher::check_image({bytes.data(), bytes.size()}); }

void set_word(std::vector<uint8_t>& b, std::size_t at, uint16_t w) {
  b[at] = static_cast<uint8_t>(w);
  b[at + 1] = static_cast<uint8_t>(w >> 8);
}

constexpr std::size_t kSteps = launcher::kFirstStepAddress - launcher::kLoadBase;
constexpr std::size_t kLabels = launcher::kDataBlockOffset + 37;

TEST(PlayerImageCheck, TheCycleImagesAreLauncherImages) {
  EXPECT_EQ(check(cycle_image()), ImageFault::None);
  std::vector<uint8_t> built = built_image();
  ASSERT_FALSE(built.empty()) << "cannot read the assembled launcher image";
  EXPECT_EQ(check(built), ImageFault::None);
}

struct FaultCase {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> spoil;
  ImageFault fault;
};

class PlayerImageFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PlayerImageFault, IsRefused) {
  std::vector<uint8_t> bytes = cycle_image();
  GetParam().spoil(bytes);
  EXPECT_EQ(check(bytes), GetParam().fault) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerImageFault,
    ::testing::Values(
        FaultCase{"one byte short", [](auto& b) { b.pop_back(); }, ImageFault::Size},
        FaultCase{"one byte long", [](auto& b) { b.push_back(0); }, ImageFault::Size},
        FaultCase{"empty", [](auto& b) { b.clear(); }, ImageFault::Size},
        FaultCase{"a program of the right size", [](auto& b) { std::fill(b.begin(), b.end(), 0x90); }, ImageFault::DataBlock},
        FaultCase{"the data block word moved", [](auto& b) { set_word(b, 41, 0x082E); }, ImageFault::DataBlock},
        FaultCase{"the first step in the start-up code", [](auto& b) { set_word(b, launcher::kDataBlockOffset, 0x0110); }, ImageFault::FirstStep},
        FaultCase{"the first step past the end", [](auto& b) { set_word(b, launcher::kDataBlockOffset, 0x0100 + 3295); }, ImageFault::FirstStep},
        FaultCase{"a label record running off the image",
                  [](auto& b) { set_word(b, launcher::kDataBlockOffset + 24, 3293 - launcher::kDataBlockOffset); }, ImageFault::LabelTable},
        FaultCase{"a label record pointing back", [](auto& b) { set_word(b, kLabels, 2); }, ImageFault::LabelTable},
        FaultCase{"a label outside the image", [](auto& b) { set_word(b, kLabels + 2, 0x0050); }, ImageFault::LabelTable},
        FaultCase{"a byte that is no opcode", [](auto& b) { b[kSteps + 2] = 0x0D; }, ImageFault::Steps},
        FaultCase{"a text outside the image", [](auto& b) { set_word(b, kSteps + 4, 0xF000); }, ImageFault::Steps},
        FaultCase{"a jump to no label record", [](auto& b) {
                    for (std::size_t i = kSteps; i < b.size(); ++i)
                      if (b[i] == launcher::kGoto) { set_word(b, i + 1, 0x0B05); break; }
                  }, ImageFault::Steps}));

TEST(PlayerImageCheck, BytesNoStepReachesDoNotMatter) {
  ImageBuilder b({"END"});
  b.end(3);
  b.bytes()[kSteps + 2] = 0xEE;
  EXPECT_EQ(check(b.bytes()), ImageFault::None);
}

TEST(PlayerImageCheck, AnArgumentTextWithoutItsCrIsRefused) {
  ImageBuilder b({"END"});
  b.run("PROG", "x");
  b.end(0);
  std::vector<uint8_t>& bytes = b.bytes();
  uint16_t args = static_cast<uint16_t>(bytes[kSteps + 3] | bytes[kSteps + 4] << 8);
  bytes[args - launcher::kLoadBase + 2] = 'y';  // the CR after "x"
  EXPECT_EQ(check(bytes), ImageFault::Steps);
}

// ---- playing steps ----

launcher::Played played(ImageBuilder& b, FakeServices& f, uint32_t bound = launcher::Player::kUnbounded) {
  std::vector<uint8_t>& bytes = b.bytes();
  EXPECT_EQ(check(bytes), ImageFault::None);
  launcher::Image image({bytes.data(), bytes.size()});
  return launcher::Player(image, f, bound).run();
}

// The exit code of a play that ends through an END step or off the image's end.
uint8_t play(ImageBuilder& b, FakeServices& f) {
  launcher::Played result = played(b, f);
  EXPECT_EQ(result.ending, launcher::Ending::EndStep);
  return result.exit_code;
}

TEST(PlayerSteps, EndGivesItsExitCode) {
  ImageBuilder b({"END"});
  b.end(17);
  FakeServices f;
  EXPECT_EQ(play(b, f), 17);
}

TEST(PlayerSteps, RunningOffTheEndGives255) {
  ImageBuilder b({"END"});
  b.write("x");
  FakeServices f;
  EXPECT_EQ(play(b, f), 255);
  EXPECT_EQ(f.transcript, "x");
}

TEST(PlayerSteps, ConditionsSkipOnlyTheNextStep) {
  ImageBuilder b({"END"});
  b.if_exist("A");
  b.write("a");
  b.if_not_exist("A");
  b.write("b");
  b.if_exist("B");
  b.write("c");
  b.if_not_exist("B");
  b.write("d");
  b.end(0);
  FakeServices f;
  f.add_file("C:\\A");
  play(b, f);
  EXPECT_EQ(f.transcript, "ad");
}

TEST(PlayerSteps, AJumpGoesToTheLabelsAddress) {
  ImageBuilder b({"ONE", "TWO"});
  b.go("TWO");
  b.mark("ONE");
  b.write("one");
  b.end(1);
  b.mark("TWO");
  b.write("two");
  b.go("ONE");
  FakeServices f;
  EXPECT_EQ(play(b, f), 1);
  EXPECT_EQ(f.transcript, "twoone");
}

TEST(PlayerSteps, PauseWithoutAPromptUsesTheRunTimesOwn) {
  ImageBuilder b({"END"});
  b.pause("");
  b.pause("Wait");
  b.end(0);
  FakeServices f;
  play(b, f);
  EXPECT_EQ(f.transcript, "Strike any key when ready...<key>\r\nWait<key>\r\n");
}

TEST(PlayerSteps, ThePercentOfTheExitCodeFollowsTheLastDirectChild) {
  ImageBuilder b({"END"});
  b.run("\\P", "");
  b.interpreter("/C DEL X");
  b.write_expand("%?");
  b.end(0);
  FakeServices f;
  f.add_file("C:\\P.COM");
  f.next_exit_code = 12;
  play(b, f);
  EXPECT_EQ(f.transcript, "12");
}

TEST(PlayerSteps, TheParameterShiftComesFromTheDataBlock) {
  ImageBuilder b({"END"});
  b.write_expand("%1");
  b.end(0);
  b.set_data_byte(launcher::kParameterShift, 1);
  FakeServices f;
  f.tail = " first second";
  play(b, f);
  EXPECT_EQ(f.transcript, "second");
}

TEST(PlayerSteps, TheInterpreterGetsTheExpandedTextWithoutItsCr) {
  ImageBuilder b({"END"});
  b.interpreter("/C DEL %MENUTEMP%\\$pause$.fil");
  b.end(0);
  FakeServices f;
  f.set_env("MENUTEMP", "C:\\TMP");
  f.set_env("COMSPEC", "C:\\TAVCMD.COM");
  play(b, f);
  ASSERT_EQ(f.children.size(), 1u);
  EXPECT_EQ(f.children[0].program, "C:\\TAVCMD.COM");
  EXPECT_EQ(f.children[0].args, "/C DEL C:\\TMP\\$pause$.fil");
}

TEST(PlayerSteps, AProgramTheMachineRefusesEndsTheLauncherBeforeAnythingIsDeleted) {
  ImageBuilder b({"END"});
  b.run("\\B.BAT", " ");
  b.interpreter("/C DEL \\B.BAT");
  b.end(0);
  FakeServices f;
  f.add_file("C:\\B.COM");
  f.refused.insert("C:\\B.COM");
  EXPECT_EQ(played(b, f).ending, launcher::Ending::Refused);
  EXPECT_TRUE(f.children.empty());
  EXPECT_TRUE(f.has_file("C:\\B.COM"));
}

// ---- the bound on steps that wait for nothing ----

// A loop that only writes, tests, jumps or runs what is not there is
// stopped after the bound; a loop that runs a program each time is not.
struct LoopCase {
  const char* what;
  bool program_found;  // the loop's run step finds its program
  bool keys_come;      // the loop's pause step gets a key
  bool interpreter_starts;
  launcher::Ending ending;
};

class PlayerLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(PlayerLoop, EndsAsItShould) {
  const LoopCase& c = GetParam();
  ImageBuilder b({"AGAIN", "END"});
  b.mark("AGAIN");
  b.write("x");
  b.run("\\P", "");
  b.pause("");
  b.interpreter("/C DEL X");
  b.if_exist("\\DONE");
  b.go("END");
  b.go("AGAIN");
  b.mark("END");
  b.end(0);
  FakeServices f;
  if (c.program_found) f.add_file("C:\\P.COM");
  f.keys_come = c.keys_come;
  f.interpreter_starts = c.interpreter_starts;
  // Fifty waits of any kind end the loop.
  int waits = 0;
  auto waited = [&waits](FakeServices& s) {
    if (++waits == 50) s.add_file("C:\\DONE");
  };
  f.on_child = [&waited](FakeServices& s, const Child&) { waited(s); };
  f.on_key = waited;
  constexpr uint32_t kBound = 20;
  EXPECT_EQ(played(b, f, kBound).ending, c.ending) << c.what;
  if (c.ending == launcher::Ending::Looping) {
    EXPECT_LE(std::count(f.transcript.begin(), f.transcript.end(), 'x'), kBound);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerLoop,
    ::testing::Values(LoopCase{"a program runs each time", true, false, false, launcher::Ending::EndStep},
                      LoopCase{"a key comes each time", false, true, false, launcher::Ending::EndStep},
                      LoopCase{"the interpreter runs each time", false, false, true, launcher::Ending::EndStep},
                      LoopCase{"nothing is found, no key, no interpreter", false, false, false, launcher::Ending::Looping}));

TEST(PlayerStop, TheMachinesStopEndsThePlayAfterTheStepThatRuns) {
  ImageBuilder b({"END"});
  b.run("\\P", "");
  b.write("after");
  b.end(0);
  FakeServices f;
  f.add_file("C:\\P.COM");
  f.on_child = [](FakeServices& s, const Child&) { s.stop = true; };
  EXPECT_EQ(played(b, f).ending, launcher::Ending::Stopped);
  EXPECT_EQ(f.children.size(), 1u);
  EXPECT_EQ(f.transcript, "");
}

}  // namespace
}  // namespace player_test
