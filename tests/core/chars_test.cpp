// Letter case, blanks, trimming and case-blind comparison of the core's
// character helpers, which every layer uses.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/chars.h"

namespace {

struct TrimCase {
  std::string_view text;
  std::string_view blanks;    // trim: blanks and tabs
  std::string_view controls;  // trim with is_space_or_control
};

const TrimCase kTrims[] = {
    {"", "", ""},
    {" \t ", "", ""},
    {"  a b\t", "a b", "a b"},
    {"\ra\r\n", "\ra\r\n", "a"},          // line ends are no blanks
    {"\x01 x \x1f", "\x01 x \x1f", "x"},  // nor other control characters
    {"\xE1x\xA0", "\xE1x\xA0", "\xE1x\xA0"},  // bytes from 128 up are characters
};

// Where char is signed, \xA0 is negative, so a plain "at most a space" comparison would trim it as
// a control character; the last row catches that.
TEST(CoreChars, TrimDropsBlanksOrControlsAtBothEnds) {
  for (const TrimCase& c : kTrims) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(core::trim(c.text), c.blanks);
    EXPECT_EQ(core::trim(c.text, core::is_space_or_control), c.controls);
  }
}

TEST(CoreChars, TrimStartAndEndKeepTheOtherEnd) {
  EXPECT_EQ(core::trim_start(" \ta \t"), "a \t");
  EXPECT_EQ(core::trim_end(" \ta \t"), " \ta");
  // The carriage return comes last, so the default set would stop at once and remove nothing; with
  // it in the predicate, the blanks before it go too.
  EXPECT_EQ(core::trim_end("a  \r", [](char c) { return core::is_blank(c) || c == '\r'; }), "a");
}

TEST(CoreChars, CaseChangesOnlySevenBitLetters) {
  struct Case {
    char c, upper, lower;
  };
  // '@' and '[' lie just outside A to Z, '`' and '{' just outside a to z, so a range one too wide
  // fails here. \xE1 and \xC1 differ by 0x20, as a letter's two cases do, yet must stay unchanged.
  const Case kCases[] = {
      {'a', 'A', 'a'}, {'Z', 'Z', 'z'}, {'m', 'M', 'm'}, {'@', '@', '@'}, {'[', '[', '['},
      {'`', '`', '`'}, {'{', '{', '{'}, {'5', '5', '5'}, {'\xE1', '\xE1', '\xE1'}, {'\xC1', '\xC1', '\xC1'},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(core::upper(c.c), c.upper);
    EXPECT_EQ(core::lower(c.c), c.lower);
  }
  EXPECT_EQ(core::upper_copy<std::string>("tavPick.exe \xE1"), "TAVPICK.EXE \xE1");
}

TEST(CoreChars, SameLettersIgnoresCaseOfLettersAlone) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  // '@' and '`' (0x40 and 0x60) differ only in the bit that separates upper from lower case, as do
  // '[' and '{', so a comparison that merely masks this bit would wrongly match them. "ab" with
  // "abc" shows that a common start is not enough.
  const Case kCases[] = {
      {"Main.mnu", "MAIN.MNU", true}, {"", "", true},    {"ab", "abc", false},
      {"@", "`", false},              {"[", "{", false}, {"\xE1", "\xC1", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(core::same_letters(c.a, c.b), c.same);
  }
  EXPECT_TRUE(core::is_blank(' '));
  EXPECT_TRUE(core::is_blank('\t'));
  EXPECT_FALSE(core::is_blank('\n'));
}

}  // namespace
