// tavsetup --line1 TEXT --line2 TEXT [/SRC]: no terminal, the same files as
// the lines typed in, and every refusal with its message and exit code.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "setup/flow.h"
#include "setup/held_image.h"
#include "tests/support/temp_folder.h"
#include "toolkit/keycodes.h"

namespace {

// A file that is missing gives an empty string, so tests ask Has() where its absence matters.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A single-quoted word for sh.
std::string quoted(const std::string& s) {
  // Inside single quotes the shell takes every character as it is except the quote itself. That
  // one closes the word, adds an escaped quote and opens the word again: it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The code stays -1 unless the command ended by itself, so it matches none of the exit codes the
// tests expect.
struct Result {
  int code = -1;
  std::string out, err;
};

class SetupLinesGiven : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no command is started without
    // a folder to work in.
    ASSERT_TRUE(folder_.made());
    dir_ = folder_.path();
  }

  // tavsetup in the folder with these arguments, without a terminal: no TERM,
  // standard input from /dev/null, both outputs into files.
  Result Tavsetup(const std::vector<std::string>& args) {
    // The time limit turns a tavsetup that waits for input into a failed exit code instead of a
    // test that hangs.
    std::string command = "cd " + quoted(dir_.string()) + " && env -u TERM timeout 20 " TAVSETUP_PATH;
    for (const std::string& a : args) command += " " + quoted(a);
    command += " </dev/null >" + quoted((dir_ / "out.txt").string()) + " 2>" + quoted((dir_ / "err.txt").string());
    int raw = std::system(command.c_str());
    Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(dir_ / "out.txt"), read_file(dir_ / "err.txt")};
    // The two output files lie in the folder under test, so they are removed once read and only
    // the installer's own files remain.
    std::filesystem::remove(dir_ / "out.txt");
    std::filesystem::remove(dir_ / "err.txt");
    return r;
  }
  // What the installer writes for the two lines typed in, with /SRC.
  static std::pair<std::string, std::string> Typed(const std::string& line1, const std::string& line2) {
    // Starts from a reset machine on each call, since one test calls this several times. The
    // result is the launcher first and the script second.
    headless::reset();
    headless::text_at(1000, line1);
    headless::key_at(1100, tk::key::kEnter, tk::scan::kEnter);
    headless::text_at(2000, line2);
    headless::key_at(2100, tk::key::kEnter, tk::scan::kEnter);
    headless::set_command_tail(" /SRC");
    // Passes the same refused "/" as the host program, so the comparison is with lines typed under
    // the host's rules.
    headless::run([] { return setup::run_installer(setup::held_pieces(), setup::kLineSeparatorText); });
    return {read_file(headless::host_path("C:\\TAVLOOP.COM")), read_file(headless::host_path("C:\\TAVLOOP.TAB"))};
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  // Made anew for each test, so no file from another test can satisfy or upset a check.
  test_support::TempFolder folder_{"tavsetup-lines"};
  std::filesystem::path dir_;
};

TEST_F(SetupLinesGiven, WritesTheFilesOfTheLinesTypedIn) {
  for (const auto& [line1, line2] : std::vector<std::pair<std::string, std::string>>{
           {"Acme Corp", " Main Office "}, {std::string(50, 'W'), ""}, {"", ""}, {"\"quoted\" \\ & $HOME 'x'", "x"}}) {
    // The cases share one folder, so each run also replaces the files of the one before. The last
    // case holds quotes, a backslash, & and $HOME, which must reach the files unchanged by the
    // shell.
    SCOPED_TRACE(line1 + "|" + line2);
    Result r = Tavsetup({"--line1", line1, "--line2", line2, "/SRC"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "tavsetup: wrote TAVLOOP.TAB and TAVLOOP.COM\n");
    const auto [launcher, script] = Typed(line1, line2);
    // Compared inside EXPECT_TRUE so that a difference does not print two binary files into the
    // log.
    EXPECT_TRUE(read_file(dir_ / "TAVLOOP.COM") == launcher) << "TAVLOOP.COM differs from the typed lines' one";
    EXPECT_EQ(read_file(dir_ / "TAVLOOP.TAB"), script);
  }
}

TEST_F(SetupLinesGiven, WithoutSrcOnlyTheLauncherAndTheOptionsInAnyOrder) {
  Result r = Tavsetup({"--line2", "Second", "--line1", "First"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "tavsetup: wrote TAVLOOP.COM\n");
  // Must be asked before the second run below, which writes the script into the same folder.
  EXPECT_FALSE(Has("TAVLOOP.TAB"));
  EXPECT_TRUE(read_file(dir_ / "TAVLOOP.COM") == Typed("First", "Second").first);
  // The option comes first and in small letters here, which must do the same as /SRC at the end.
  r = Tavsetup({"/src", "--line1", "a", "--line2", "b"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Has("TAVLOOP.TAB"));
}

TEST_F(SetupLinesGiven, ABadLineOrCommandLineIsRefusedAndWritesNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--line1", std::string(51, 'x'), "--line2", "b"},
       "the first header line is 51 characters long; it holds at most 50"},
      {{"--line1", "a", "--line2", "Sales/Marketing"},
       "the second header line holds \"/\", which would cut it in two on the menu screen"},
      {{"--line1", "Tab\there", "--line2", "b"}, "the first header line holds a character outside codes 32 to 127"},
      {{"--line1", "Sales %MENUFILE% x", "--line2", "b"}, "the first header line holds < > | or %"},
      {{"--line1", "a", "--line2", "Mail > HACKED.TXT"}, "the second header line holds < > | or %"},
      {{"--line1", "in < out", "--line2", "b"}, "the first header line holds < > | or %"},
      {{"--line1", "a", "--line2", "one | two"}, "the second header line holds < > | or %"},
      {{"--line1", "Caf\xC3\xA9", "--line2", "b"}, "the first header line holds a character outside codes 32 to 127"},
      {{"--line1", "a"}, "both header lines are needed: --line1 TEXT --line2 TEXT"},
      {{"--line1", "a", "--line2"}, "--line2 needs the text of the header line after it"},
      {{"--line1", "a", "--line1", "b", "--line2", "c"}, "--line1 is given twice"},
      {{"--line1", "a", "--line2", "b", "--colour"}, "unknown argument '--colour'"},
  };
  // All cases use the same folder, so a file written by any of them would also fail the checks of
  // those after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Result r = Tavsetup(c.args);
    EXPECT_EQ(r.code, 2);
    // rfind with position 0 can match only at the start, so this asks how the message begins and
    // allows more text after it.
    EXPECT_EQ(r.err.rfind("tavsetup: " + c.message, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Try 'tavsetup --help'."), std::string::npos) << r.err;
    EXPECT_FALSE(Has("TAVLOOP.COM"));
    EXPECT_FALSE(Has("TAVLOOP.TAB"));
  }
}

TEST_F(SetupLinesGiven, AFileThatCannotBeWrittenIsExitCodeOne) {
  // A folder that is not empty stands under the launcher's name, so it can be neither opened for
  // writing nor replaced by a file.
  std::filesystem::create_directories(dir_ / "TAVLOOP.COM" / "inside");
  Result r = Tavsetup({"--line1", "a", "--line2", "b"});
  EXPECT_EQ(r.code, 1);
  // The whole text is compared, so the "Try 'tavsetup --help'." hint of the refused command lines
  // must be absent here. A failed write gives exit code 1 and a refusal gives 2.
  EXPECT_EQ(r.err, "tavsetup: TAVLOOP.COM cannot be written: Path/File access error\n");
  EXPECT_EQ(r.out, "");
}

TEST_F(SetupLinesGiven, HelpNamesTheForm) {
  Result r = Tavsetup({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("tavsetup --line1 TEXT --line2 TEXT [/SRC]"), std::string::npos) << r.out;
}

}  // namespace
