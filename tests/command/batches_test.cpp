// The launch batches the shell leaves behind, run the way the launcher runs
// them: "/C " + path + " " + an argument text of one blank.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "sandbox.h"

namespace {

using cmd_test::run_tavcmd;

class CommandLaunchBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    box.make_dir("f/APPS/WP");
    box.make_dir("temp");
    drives = {{"TAVDRIVES", "F=" + box.host("f")}, {"MENUTEMP", box.dos("temp")}};
  }
  cmd_test::Result run_launch_batch(const std::string& batch) {
    box.write("temp/$$menu$$.bat", batch);
    return run_tavcmd(box, {"/C", box.dos("temp") + "\\$$MENU$$.bat  "}, drives);
  }
  cmd_test::Sandbox box;
  cmd_test::Env drives;
};

// The six lines of a program entry: Word Processing at F:\APPS\WP, command WP.
std::string program_batch(const std::string& command_line) {
  return "echo off\r\ncls\r\necho Loading Word Processing...\r\nF:\r\ncd \\APPS\\WP          \r\n" + command_line + "\r\n";
}

TEST_F(CommandLaunchBatch, ChangesToTheEntrysDriveAndFolderAndRunsItsCommand) {
  box.write("f/APPS/WP/wp.exe", cmd_test::standin_script("wp"), true);
  cmd_test::Result r = run_launch_batch(program_batch("WP  "));
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, box.dos() + ">echo off\n[cls]Loading Word Processing...\n");
  EXPECT_EQ(cmd_test::log_lines(box), std::vector<std::string>{"wp|" + box.host("f/APPS/WP")})
      << "run in F:\\APPS\\WP with no arguments";
}

TEST_F(CommandLaunchBatch, PassesTypedParametersAsArguments) {
  box.write("f/APPS/WP/WP.COM", cmd_test::standin_script("wp"), true);
  run_launch_batch(program_batch("WP report.txt /n"));
  EXPECT_EQ(cmd_test::log_lines(box), std::vector<std::string>{"wp|" + box.host("f/APPS/WP") + "|report.txt|/n"});
}

// What a user typed at an entry's parameter prompt stands after the command
// on line 6; whatever it holds, the entry's own program runs with it as its
// arguments, and nothing else runs. Like any batch line it is expanded once.
struct TypedCase {
  const char* typed;
  std::vector<std::string> arguments;  // a leading "<temp>" stands for the MENUTEMP value
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class CommandTypedParameters : public CommandLaunchBatch, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(CommandTypedParameters, CanOnlyBecomeArgumentsOfTheEntrysProgram) {
  box.write("f/APPS/WP/WP.EXE", cmd_test::standin_script("wp"), true);
  box.write("f/APPS/WP/EVIL.EXE", cmd_test::standin_script("evil"), true);
  run_launch_batch(program_batch(std::string("WP ") + GetParam().typed));
  std::string expected = "wp|" + box.host("f/APPS/WP");
  for (std::string a : GetParam().arguments) {
    if (a.rfind("<temp>", 0) == 0) a.replace(0, 6, box.dos("temp"));
    expected += "|" + a;
  }
  EXPECT_EQ(cmd_test::log_lines(box), std::vector<std::string>{expected});
  EXPECT_FALSE(box.exists("f/APPS/WP/out.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CommandTypedParameters,
    ::testing::Values(TypedCase{"a && EVIL", {"a", "&&", "EVIL"}}, TypedCase{"a;EVIL", {"a;EVIL"}},
                      TypedCase{"a ; EVIL", {"a", ";", "EVIL"}}, TypedCase{"a & EVIL", {"a", "&", "EVIL"}},
                      TypedCase{"a | EVIL > out.txt", {"a", "|", "EVIL", ">", "out.txt"}},
                      TypedCase{"<in >out.txt", {"<in", ">out.txt"}},
                      TypedCase{"%menutemp%\\EVIL", {"<temp>\\EVIL"}},
                      TypedCase{"%%menutemp%% 100%", {"%menutemp%", "100%"}},
                      TypedCase{"\"a && EVIL\" b", {"a && EVIL", "b"}}, TypedCase{"EVIL", {"EVIL"}}));

TEST_F(CommandLaunchBatch, AMissingProgramOrFolderIsReported) {
  cmd_test::Result r = run_launch_batch(program_batch("WP  "));
  EXPECT_EQ(r.out, box.dos() + ">echo off\n[cls]Loading Word Processing...\nBad command or file name\n");
  std::filesystem::remove_all(box.host("f/APPS"));
  r = run_launch_batch(program_batch("WP  "));
  EXPECT_EQ(r.out, box.dos() + ">echo off\n[cls]Loading Word Processing...\nInvalid directory\nBad command or file name\n");
}

// A batch that is no regular file (a FIFO nobody writes into, a link to a
// device that never ends) is no batch: the interpreter neither waits nor grows.
TEST_F(CommandLaunchBatch, ABatchThatIsNoRegularFileIsNotFound) {
  ASSERT_EQ(mkfifo(box.host("temp/FIFO.BAT").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", box.host("temp/ZERO.BAT"));
  for (const char* batch : {"FIFO.BAT", "ZERO.BAT"}) {
    cmd_test::Result r = run_tavcmd(box, {"/C", box.dos("temp") + "\\" + batch}, drives);
    EXPECT_EQ(r.code, 1) << batch;
    EXPECT_EQ(r.out, "Bad command or file name\n") << batch;
  }
}

TEST_F(CommandLaunchBatch, TheConfigurationHandOffFindsTheEditorThroughMenutempInSmallLetters) {
  box.write("temp/TAVEDIT.EXE", cmd_test::standin_script("tavedit"), true);
  cmd_test::Result r = run_launch_batch(
      "echo off\r\ncls\r\necho Loading Configuration Program...\r\n%menutemp%\\TAVEDIT /Acme Corp /Main Office\r\n");
  EXPECT_EQ(r.out, box.dos() + ">echo off\n[cls]Loading Configuration Program...\n");
  EXPECT_EQ(cmd_test::log_lines(box),
            std::vector<std::string>{"tavedit|" + box.root() + "|/Acme|Corp|/Main|Office"});
}

}  // namespace
