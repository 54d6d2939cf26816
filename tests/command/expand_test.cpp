// %references, file name patterns and the program search, tested on the
// interpreter's own modules.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>

#include "command/expand.h"
#include "command/search.h"
#include "platform/host/dos_names.h"
#include "platform/pc.h"
#include "sandbox.h"

namespace {

using cmd::expand_line;

struct ExpandCase {
  const char* line;
  bool in_batch;
  const char* expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExpandCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ExpandCase& c, std::ostream* os) { *os << '"' << c.line << (c.in_batch ? "\" in a batch" : "\" typed"); }

class CommandExpand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(CommandExpand, GivesTheLineAsTheInterpreterRunsIt) {
  const std::map<std::string, std::string> env = {
      {"MENUTEMP", "C:\\TEMP"}, {"MENUPROG", "F:\\MENU"}, {"A", "1"}, {"B", "2"}};
  // The keys of env are upper case, so the name is raised before the search; that is how
  // %MenuProg% finds MENUPROG. Returning false means unset, and the reference then expands to
  // nothing, as the %UNSET% case shows.
  cmd::Lookup lookup = [&](std::string_view name, std::string& value) {
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto it = env.find(upper);
    if (it == env.end()) return false;
    value = it->second;
    return true;
  };
  // Element 0 is the batch file itself, so %1 is "first" and %2 is "second"; %3 lies past the end
  // and gives an empty string.
  const std::vector<std::string> params = {"C:\\RUN.BAT", "first", "second"};
  const ExpandCase& c = GetParam();
  // A null parameter list stands for a typed line: %1 then stays as written, while variables are
  // still replaced.
  EXPECT_EQ(expand_line(c.line, c.in_batch ? &params : nullptr, lookup), c.expected) << c.line;
}

// The hard cases are percent signs that could pair up wrongly. In "50% off %A%" the text " off "
// must not be taken for a variable name, or the result would be "50A%". In "%A%%B%" the middle
// pair closes one reference and opens the next, so it is not the doubled sign that "100%% sure"
// turns into one.
INSTANTIATE_TEST_SUITE_P(
    References, CommandExpand,
    ::testing::Values(
        ExpandCase{"if exist %menutemp%\\$$menu$$.bat del %menutemp%\\$$menu$$.bat", true,
                   "if exist C:\\TEMP\\$$menu$$.bat del C:\\TEMP\\$$menu$$.bat"},
        ExpandCase{"%MenuProg%\\tavpick", true, "F:\\MENU\\tavpick"},
        ExpandCase{"%UNSET%\\$$menu$$.bat", true, "\\$$menu$$.bat"},
        ExpandCase{"100%% sure", true, "100% sure"},
        ExpandCase{"%A%%B%", true, "12"},
        ExpandCase{"50% off %A%", true, "50% off 1"},
        ExpandCase{"ends in %", true, "ends in %"},
        ExpandCase{"open %A", true, "open %A"},
        ExpandCase{"%0 %1 %2 [%3]", true, "C:\\RUN.BAT first second []"},
        ExpandCase{"%1 typed outside a batch", false, "%1 typed outside a batch"},
        ExpandCase{"%menutemp%\\TAVEDIT /a|b /c>d", false, "C:\\TEMP\\TAVEDIT /a|b /c>d"}));

TEST(CommandExpandEnvironment, FindsTheVariableWhateverTheLetterCaseOfTheReference) {
  ::setenv("TAVCMD_TEST_DIR", "C:\\T", 1);
  std::string value;
  ASSERT_TRUE(cmd::environment_lookup("tavcmd_test_dir", value));
  EXPECT_EQ(value, "C:\\T");
  ::setenv("TAVCMD_TEST_DIR", "", 1);
  EXPECT_FALSE(cmd::environment_lookup("TAVCMD_TEST_DIR", value)) << "an empty value counts as unset";
  ::unsetenv("TAVCMD_TEST_DIR");
}

// The program search runs through the DOS namespace; drive C: is the sandbox.
class CommandSearch : public ::testing::Test {
 protected:
  // The drive map is shared by the whole process, so it is emptied before C: is set. Drive 2 is C:
  // (A: is 0), which lets names without a drive letter, such as \menu\tavpick.bat, resolve in the
  // sandbox. PATH is copied into a string because a later setenv can invalidate the pointer from
  // getenv.
  void SetUp() override {
    dos_names::clear();
    dos_names::set_follow_process_dir(false);
    dos_names::map_drive('C', box.root());
    pc::select_drive(2);
    saved_path = getenv("PATH") ? getenv("PATH") : "";
  }
  void TearDown() override {
    ::setenv("PATH", saved_path.c_str(), 1);
    dos_names::reset();
  }
  cmd::FoundProgram find(const std::string& name) { return cmd::find_program(name); }
  cmdtest::Sandbox box;
  std::string saved_path;
};

// The names asked for differ in letter case from the files, and host_path must come back in the
// spelling on disk.
TEST_F(CommandSearch, TriesComThenExeThenBatReplacingTheNamesOwnExtension) {
  box.write("menu/tavpick.exe", "x");
  box.write("menu/TAVPICK.COM", "x");
  box.write("menu/tavpick.bat", "x");
  box.write("temp/$$menu$$.bat", "x");
  cmd::FoundProgram found = find("C:\\MENU\\TAVPICK");
  EXPECT_EQ(found.kind, cmd::FoundProgram::Program);
  EXPECT_EQ(found.host_path, box.host("menu/TAVPICK.COM"));

  std::filesystem::remove(box.host("menu/TAVPICK.COM"));
  EXPECT_EQ(find("\\menu\\tavpick.bat").host_path, box.host("menu/tavpick.exe"))
      << "a name ending in .bat is still tried as .COM and .EXE first";

  found = find("C:\\TEMP\\$$MENU$$.bat");
  EXPECT_EQ(found.kind, cmd::FoundProgram::Batch);
  EXPECT_EQ(found.host_path, box.host("temp/$$menu$$.bat"));
}

TEST_F(CommandSearch, TakesTheBareNameAsAHostProgramLast) {
  box.write("tools/run.sh", "#!/bin/sh\n", true);
  EXPECT_EQ(find("\\tools\\run.sh").host_path, box.host("tools/run.sh"));
  box.write("tools/run.exe", "x");
  EXPECT_EQ(find("\\tools\\run.sh").host_path, box.host("tools/run.exe"));
}

TEST_F(CommandSearch, SearchesPathOnlyForNamesWithoutAFolder) {
  box.write("bin/Helper.Exe", "#!/bin/sh\n", true);
  box.write("bin/plain", "#!/bin/sh\n", true);
  ::setenv("PATH", ("/nonexistent::" + box.host("bin")).c_str(), 1);
  EXPECT_EQ(find("helper").host_path, box.host("bin/Helper.Exe"));
  EXPECT_EQ(find("plain").host_path, box.host("bin/plain"));
  EXPECT_EQ(find("\\nowhere\\helper").kind, cmd::FoundProgram::None) << "a name with a backslash is never searched along PATH";
  EXPECT_EQ(find("nowhere/helper").kind, cmd::FoundProgram::None);
  EXPECT_EQ(find("missing").kind, cmd::FoundProgram::None);
  // Helper.Exe in bin would match this pattern, so None shows that it was not expanded.
  EXPECT_EQ(find("hel*").kind, cmd::FoundProgram::None) << "a pattern names no program";
}

}  // namespace
