// RunProgram: the full path, the extensions tried, the PATH walk, and how a
// found program is started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/runtime/run_program.h"
#include "tests/launcher/runtime/fake_services.h"

namespace player_test {
namespace {

using launcher::RunOutcome;

struct PathCase {
  const char* name;
  const char* directory;  // current directory of C:
  const char* expected;
};

class PlayerFullPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(PlayerFullPath, BuildsTheDosPath) {
  const PathCase& c = GetParam();
  FakeServices f;
  f.directory = c.directory;
  core::Text path;
  ASSERT_TRUE(launcher::full_path(f, c.name, path));
  EXPECT_EQ(std::string(path.view()), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerFullPath,
                         ::testing::Values(PathCase{"PROG", "", "C:\\PROG"},
                                           PathCase{"PROG", "WORK\\SUB", "C:\\WORK\\SUB\\PROG"},
                                           PathCase{"\\MENU\\TAVPICK", "WORK", "C:\\MENU\\TAVPICK"},
                                           PathCase{"..\\BIN\\TOOL", "WORK\\SUB", "C:\\WORK\\BIN\\TOOL"},
                                           PathCase{"..\\..\\..\\TOOL", "WORK", "C:\\TOOL"},
                                           PathCase{"BIN\\.\\TOOL", "", "C:\\BIN\\TOOL"},
                                           PathCase{"/menu/tavpick", "", "C:\\menu\\tavpick"},
                                           PathCase{"D:PROG", "WORK", "D:\\PROG"},
                                           PathCase{"d:\\X\\Y", "WORK", "D:\\X\\Y"}));

TEST(PlayerFullPathDrive, ADriveInTheNameSelectsIt) {
  FakeServices f;
  core::Text path;
  launcher::full_path(f, "D:PROG", path);
  EXPECT_EQ(f.drive, 3);
}

// A path longer than a text holds is refused rather than run cut short,
// which would name another program.
TEST(PlayerFullPathLength, APathThatDoesNotFitIsRefused) {
  FakeServices f;
  f.directory = std::string(240, 'D');
  core::Text path;
  EXPECT_FALSE(launcher::full_path(f, "TAVPICKLONGNAME", path));
  EXPECT_FALSE(launcher::full_path(f, "TAVPICKLONGNAME\\", path));
  EXPECT_TRUE(launcher::full_path(f, "TAVPICK", path));
  EXPECT_EQ(std::string(path.view()), "C:\\" + f.directory + "\\TAVPICK");
}

struct ExtensionCase {
  const char* path;
  std::size_t place;
};

class PlayerExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(PlayerExtension, FindsWhereTheExtensionStarts) {
  EXPECT_EQ(launcher::extension_place(GetParam().path), GetParam().place) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerExtension,
                         ::testing::Values(ExtensionCase{"C:\\TMP\\$$MENU$$.bat", 15},
                                           ExtensionCase{"C:\\A\\PROG", 9},
                                           ExtensionCase{"C:\\PROG.C", 7},
                                           ExtensionCase{"C:\\PROG.", 7},
                                           ExtensionCase{"C:\\A.LONGEXT", 12},
                                           ExtensionCase{"C:\\DI.R\\X", 9},
                                           ExtensionCase{"C:\\A.B.C", 6}));

class PlayerRunProgram : public ::testing::Test {
 protected:
  RunOutcome run(const std::string& name, const std::string& args = " /x\r") {
    return launcher::run_program(f, name, args, state);
  }
  FakeServices f;
  launcher::ExpandState state{0, 0};
};

TEST_F(PlayerRunProgram, ComWinsOverExeAndBat) {
  f.add_file("C:\\MENU\\TAVPICK.BAT");
  f.add_file("C:\\MENU\\TAVPICK.EXE");
  f.add_file("C:\\MENU\\TAVPICK.COM");
  run("C:\\MENU\\TAVPICK");
  ASSERT_EQ(f.children.size(), 1u);
  EXPECT_FALSE(f.children[0].interpreter);
  EXPECT_EQ(f.children[0].program, "C:\\MENU\\TAVPICK.COM");
}

TEST_F(PlayerRunProgram, ExeWinsOverBat) {
  f.add_file("C:\\MENU\\TAVPICK.BAT");
  f.add_file("C:\\MENU\\tavpick.exe");
  run("C:\\MENU\\TAVPICK");
  ASSERT_EQ(f.children.size(), 1u);
  EXPECT_EQ(f.children[0].program, "C:\\MENU\\TAVPICK.EXE");
}

TEST_F(PlayerRunProgram, ABatExtensionIsReplacedSoComAndExeAreTriedFirst) {
  f.add_file("C:\\TMP\\$$MENU$$.BAT");
  f.add_file("C:\\TMP\\$$MENU$$.EXE");
  run("C:\\TMP\\$$MENU$$.bat");
  EXPECT_EQ(f.probes, (std::vector<std::string>{"C:\\TMP\\$$MENU$$.COM", "C:\\TMP\\$$MENU$$.EXE"}));
  ASSERT_EQ(f.children.size(), 1u);
  EXPECT_EQ(f.children[0].program, "C:\\TMP\\$$MENU$$.EXE");
}

TEST_F(PlayerRunProgram, ADirectStartGetsTheTailWithoutItsCr) {
  f.add_file("C:\\P.COM");
  std::string tail = " /" + std::string(50, 'a') + " /" + std::string(50, 'b');
  std::string args = tail + "\r";
  run("\\P", args);
  ASSERT_EQ(f.children.size(), 1u);
  EXPECT_EQ(f.children[0].args, tail);
  EXPECT_EQ(args, tail + "\r");
}

TEST_F(PlayerRunProgram, TheChildsExitCodeIsKept) {
  f.add_file("C:\\P.EXE");
  f.next_exit_code = 7;
  run("\\P");
  EXPECT_EQ(state.exit_code, 7);
}

TEST_F(PlayerRunProgram, ABatchRunsThroughTheInterpreter) {
  f.set_env("COMSPEC", "C:\\TAVCMD.COM");
  f.add_file("C:\\TMP\\$$MENU$$.BAT");
  state.exit_code = 3;
  f.next_exit_code = 9;
  run("C:\\TMP\\$$MENU$$.bat", " \r");
  ASSERT_EQ(f.children.size(), 1u);
  EXPECT_TRUE(f.children[0].interpreter);
  EXPECT_EQ(f.children[0].program, "C:\\TAVCMD.COM");
  EXPECT_EQ(f.children[0].args, "/C C:\\TMP\\$$MENU$$.BAT  ");
  EXPECT_EQ(state.exit_code, 3);
}

// Whatever the batch's name resolves to (a .COM or .EXE planted beside it
// wins over the .BAT) is put to the machine before it runs, with the name
// the step list asked for.
class PlayerRunProgramFound : public PlayerRunProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayerRunProgramFound, IsAskedAboutAndARefusalRunsNothing) {
  f.add_file("C:\\TMP\\$$MENU$$.BAT");
  f.add_file(GetParam());
  EXPECT_EQ(run("C:\\TMP\\$$MENU$$.bat", " \r"), RunOutcome::Ran);
  EXPECT_EQ(f.may_run_asked, std::vector<std::string>{std::string("C:\\TMP\\$$MENU$$.bat -> ") + GetParam()});
  f.children.clear();
  f.refused.insert(GetParam());
  EXPECT_EQ(run("C:\\TMP\\$$MENU$$.bat", " \r"), RunOutcome::Refused);
  EXPECT_TRUE(f.children.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerRunProgramFound,
                         ::testing::Values("C:\\TMP\\$$MENU$$.COM", "C:\\TMP\\$$MENU$$.EXE", "C:\\TMP\\$$MENU$$.BAT"));

TEST_F(PlayerRunProgram, ABareProgramOfTheBatchsNameIsAskedAboutToo) {
  f.bare.insert("C:\\TMP\\$$MENU$$");
  f.refused.insert("C:\\TMP\\$$MENU$$");
  EXPECT_EQ(run("C:\\TMP\\$$MENU$$.bat", " \r"), RunOutcome::Refused);
  EXPECT_TRUE(f.children.empty());
}

TEST_F(PlayerRunProgram, AnInterpreterThatCannotStartRunsNothing) {
  f.add_file("C:\\TMP\\$$MENU$$.BAT");
  f.interpreter_starts = false;
  EXPECT_EQ(run("C:\\TMP\\$$MENU$$.bat", " \r"), RunOutcome::NotRun);
}

TEST_F(PlayerRunProgram, NotFoundSaysSoWithCrLf) {
  state.exit_code = 5;
  EXPECT_EQ(run("C:\\MENU\\TAVPICK"), RunOutcome::NotRun);
  EXPECT_EQ(f.transcript, "Bad command or file name\r\n");
  EXPECT_TRUE(f.children.empty());
  EXPECT_EQ(state.exit_code, 5);
}

TEST_F(PlayerRunProgram, ANameWithABackslashIsNeverSearchedAlongPath) {
  f.set_env("PATH", "C:\\DOS");
  f.add_file("C:\\DOS\\PROG.COM");
  run("\\NOWHERE\\PROG");
  EXPECT_TRUE(f.children.empty());
  EXPECT_EQ(f.transcript, "Bad command or file name\r\n");
}

TEST_F(PlayerRunProgram, PathFoldersAreTriedInOrderAfterTheCurrentDirectory) {
  f.directory = "WORK";
  f.set_env("PATH", "C:\\A;;C:\\B\\;C:\\C");
  f.add_file("C:\\B\\PROG.EXE");
  f.add_file("C:\\C\\PROG.COM");
  run("prog.bat");
  EXPECT_EQ(f.probes, (std::vector<std::string>{
                          "C:\\WORK\\prog.COM", "C:\\WORK\\prog.EXE", "C:\\WORK\\prog.BAT",
                          "C:\\A\\prog.COM", "C:\\A\\prog.EXE", "C:\\A\\prog.BAT",
                          "C:\\B\\prog.COM", "C:\\B\\prog.EXE"}));
  ASSERT_EQ(f.children.size(), 1u);
  EXPECT_EQ(f.children[0].program, "C:\\B\\prog.EXE");
}

TEST_F(PlayerRunProgram, PathSearchStopsTheNameAtABlank) {
  f.set_env("PATH", "C:\\A");
  f.add_file("C:\\A\\PROG.COM");
  run("PROG X");
  ASSERT_EQ(f.children.size(), 1u);
  EXPECT_EQ(f.children[0].program, "C:\\A\\PROG.COM");
}

TEST_F(PlayerRunProgram, PathUsedUpSaysNotFound) {
  f.set_env("PATH", "C:\\A;C:\\B");
  run("PROG");
  EXPECT_EQ(f.transcript, "Bad command or file name\r\n");
}

TEST_F(PlayerRunProgram, ANameCutShortByThePathsLengthRunsNothing) {
  f.directory = std::string(240, 'D');
  f.bare.insert("C:\\" + f.directory + "\\TAVPICKLON");
  run("TAVPICKLONGNAME");
  EXPECT_TRUE(f.children.empty());
  EXPECT_EQ(f.transcript, "Bad command or file name\r\n");
}

TEST_F(PlayerRunProgram, AHostProgramWithoutExtensionComesAfterTheThree) {
  f.bare.insert("C:\\MENU\\TAVPICK");
  run("C:\\MENU\\TAVPICK");
  ASSERT_EQ(f.children.size(), 1u);
  EXPECT_EQ(f.children[0].program, "C:\\MENU\\TAVPICK");
  f.add_file("C:\\MENU\\TAVPICK.BAT");
  run("C:\\MENU\\TAVPICK");
  ASSERT_EQ(f.children.size(), 2u);
  EXPECT_TRUE(f.children[1].interpreter);
}

}  // namespace
}  // namespace player_test
