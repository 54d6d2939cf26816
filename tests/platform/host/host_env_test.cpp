// The host process side: command tail from the arguments, environment, date.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/host_env.h"
#include "platform/pc.h"

namespace {

// The arguments are taken by value so that argv can point into strings that may be changed. The
// tail is read before they go out of scope.
std::string tail_of(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  host::set_arguments(static_cast<int>(argv.size()), argv.data());
  core::Text tail("junk");
  pc::command_tail(tail);
  return std::string(tail.view());
}

TEST(PlatformHostEnv, CommandTailIsEachArgumentAfterOneBlank) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  // Blanks inside an argument stay, and an empty argument still adds its separating blank. A DOS
  // tail holds at most 127 characters: one blank and 126 of the 200 x's.
  for (const Case& c : {Case{{"prog", "/A", "/B"}, " /A /B"}, Case{{"prog", " /x  y"}, "  /x  y"},
                        Case{{"prog", " /Abc"}, "  /Abc"}, Case{{"prog"}, ""}, Case{{"prog", ""}, " "},
                        Case{{"prog", std::string(200, 'x')}, " " + std::string(126, 'x')}}) {
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(tail_of(c.args), c.tail);
  }
}

TEST(PlatformHostEnv, EnvironmentByExactName) {
  setenv("TAVLO_PROBE", "C:\\MENUS", 1);
  core::Text value;
  EXPECT_TRUE(pc::env_get("TAVLO_PROBE", value));
  EXPECT_EQ(value, "C:\\MENUS");
  EXPECT_FALSE(pc::env_get("TAVLO_PROB", value));
  // A lookup that compares against the whole "NAME=value" entry would accept this.
  EXPECT_FALSE(pc::env_get("TAVLO_PROBE=C:", value));
  // The view is 11 letters, a NUL and an X. Cut at the NUL, it would wrongly find the variable.
  EXPECT_FALSE(pc::env_get(std::string_view("TAVLO_PROBE\0X", 13), value));
  EXPECT_FALSE(pc::env_get("", value));
  unsetenv("TAVLO_PROBE");
  EXPECT_FALSE(pc::env_get("TAVLO_PROBE", value));
  // A failed lookup leaves the text empty, not holding an earlier value.
  EXPECT_TRUE(value.empty());
}

TEST(PlatformHostEnv, SystemDateIsAPlausibleToday) {
  // The date comes from the real clock, so only its ranges can be checked.
  pc::Date d = pc::system_date();
  EXPECT_GE(d.year, 2020);
  EXPECT_GE(d.month, 1);
  EXPECT_LE(d.month, 12);
  EXPECT_GE(d.day, 1);
  EXPECT_LE(d.day, 31);
}

}  // namespace
