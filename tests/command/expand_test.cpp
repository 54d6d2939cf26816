// %references, tested on the interpreter's own modules.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>

#include "command/expand.h"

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

}  // namespace
