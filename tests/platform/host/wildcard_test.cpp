// DOS name patterns: what find_first, "if exist" and "del" take.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/host/wildcard.h"

namespace {

// Checks host::wildcard_match one pattern and name at a time, and host::matches_every_name over
// two plain lists. Each row of the parameter table runs as a test of its own through TEST_P, so
// one wrong row fails without hiding the others. The tests share no state, and a new case only
// needs a new row.
struct PatternCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of PatternCase.
// Without it a failing row is printed as raw bytes.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.pattern << " on " << c.name; }

class DosPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(DosPattern, MatchesNamesAsDosDoes) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(host::wildcard_match(c.pattern, c.name), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, DosPattern,
    ::testing::Values(PatternCase{"*.fil", "$pause$.fil", true}, PatternCase{"*.FIL", "$return$.fil", true},
                      PatternCase{"*.fil", "menu.bat", false}, PatternCase{"$$menu$$.*", "$$MENU$$.BAT", true},
                      PatternCase{"a?c.txt", "abc.txt", true}, PatternCase{"a?c.txt", "ac.txt", false},
                      PatternCase{"*.*", "README", true}, PatternCase{"*.*", "x.y", true},
                      PatternCase{"x*", "y", false},
                      // A "?" at the end of a part also matches nothing.
                      PatternCase{"????????.???", "AB.C", true}, PatternCase{"????????.???", "README", true},
                      PatternCase{"????????.???", "ABCDEFGH.TXT", true},
                      PatternCase{"????????.???", "ABCDEFGHI.TXT", false},
                      PatternCase{"????????.???", "AB.TEXT", false}, PatternCase{"AB??.TXT", "AB.TXT", true},
                      PatternCase{"AB??.TXT", "ABC.TXT", true}, PatternCase{"A?B.TXT", "AB.TXT", false},
                      PatternCase{"MENU.??", "MENU.B", true}, PatternCase{"MENU.??", "MENU", true},
                      PatternCase{"MENU.??", "MENU.BAT", false}, PatternCase{"????", "ABC.D", false},
                      // "?" never stands for the dot; "*" runs over it.
                      PatternCase{"A?B", "A.B", false}, PatternCase{"A*B", "A.B", true},
                      PatternCase{"*", "MAIN.MNU", true}, PatternCase{"**", "x", true},
                      PatternCase{"*.?*", "README", true}, PatternCase{"*.?*", "A.B", true},
                      PatternCase{"?*.*", "A", true}, PatternCase{"*.TXT", "A.B.TXT", true},
                      PatternCase{"*.MNU", "MAIN", false}, PatternCase{"*.", "README", true},
                      PatternCase{"*.", "A.B", false},
                      // Many stars cost no more than one.
                      PatternCase{"*a*a*a*a*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}));

TEST(DosPatternEveryName, TheQuestionIsAskedForEveryPatternThatTakesEveryName) {
  for (const char* all : {"*", "**", "*.*", "*.?*", "?*.*", "????????.???", "*?", "??*.*", "*.***"}) {
    SCOPED_TRACE(all);
    EXPECT_TRUE(host::matches_every_name(all));
  }
  for (const char* some : {"*.TXT", "????????", "???????.???", "*.??", "A*.*", "*.*.*", "?", "*.", "MAIN.*"}) {
    SCOPED_TRACE(some);
    EXPECT_FALSE(host::matches_every_name(some));
  }
}

}  // namespace
