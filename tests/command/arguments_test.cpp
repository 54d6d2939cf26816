// How tavcmd splits the command line of a host program into its arguments.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "command/words.h"
#include "sandbox.h"

namespace {

// Checks cmd::split_arguments on single lines, then runs tavcmd to see that a host program
// receives the same split. Each case pairs a line with its expected arguments, and a failure is
// shown by its line.
struct SplitCase {
  const char* line;
  std::vector<std::string> args;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << "[" << c.line << "]"; }

class CommandArguments : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandArguments, SplitAsTheDosCRunTimeDid) { EXPECT_EQ(cmd::split_arguments(GetParam().line), GetParam().args); }

// Backslashes matter only before a quote. In a\\"b c" the two give one and the quote opens a
// stretch that keeps its blank: a\b c. In a\\\"b the third makes the quote a plain character. In
// a\\b both stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandArguments,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"  \t ", {}}, SplitCase{"a b", {"a", "b"}},
                      SplitCase{" a\t\tb  ", {"a", "b"}}, SplitCase{"\"a b\"", {"a b"}},
                      SplitCase{"-c \"echo hi there\"", {"-c", "echo hi there"}},
                      SplitCase{"\"a b\"c", {"a bc"}}, SplitCase{"a\"b c\"d e", {"ab cd", "e"}},
                      SplitCase{"\"\" x", {"", "x"}}, SplitCase{"\"a  b", {"a  b"}},
                      SplitCase{"\\\"a", {"\"a"}}, SplitCase{"\"\\\"a b\\\"\"", {"\"a b\""}},
                      SplitCase{"C:\\DIR\\ a\\\\b", {"C:\\DIR\\", "a\\\\b"}},
                      SplitCase{"a\\\\\"b c\"", {"a\\b c"}}, SplitCase{"a\\\\\\\"b", {"a\\\"b"}},
                      SplitCase{"\"C:\\DIR\\\\\"", {"C:\\DIR\\"}},
                      SplitCase{"x|rm <z >w ;&$(true) `id`", {"x|rm", "<z", ">w", ";&$(true)", "`id`"}}));

TEST(CommandArgumentsRun, AHostProgramGetsTheQuotedTextAsOneArgument) {
  cmd_test::Sandbox box;
  cmd_test::Result r = cmd_test::run_tavcmd(box, {"/C", "sh -c \"echo hi there\""});
  EXPECT_EQ(r.out, "hi there\n");
  EXPECT_EQ(r.code, 0);

  box.write("prog.exe", cmd_test::standin_script("prog"), true);
  r = cmd_test::run_tavcmd(box, {"/C", box.dos("PROG") + " \"two words\" say\\\"hi\\\" \"\""});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(cmd_test::log_lines(box), std::vector<std::string>{"prog|" + box.root() + "|two words|say\"hi\"|"});
}

}  // namespace
