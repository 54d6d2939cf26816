// The field editor's state machine: key sequences, the text they leave, how
// the field ended and what each key did.
#include "toolkit/field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/keycodes.h"

namespace {

namespace key = tk::key;
namespace scan = tk::scan;
using Step = tk::Field::Step;

// Feeds key strokes one at a time to a tk::Field and compares the outcome with a table. Each
// kCases row builds a fresh field from a given text, a maximum length and rules; Letter turns the
// Step of every key into one character, so a whole run is compared as one short string. The text,
// the finished flag and, for a finished field, the ending key are checked after the last key. A
// second test leaves the table aside and fills a field up to the capacity of core::Text.
pc::KeyStroke Char(uint8_t c) { return pc::KeyStroke{c, 0}; }
// The character code stays 0, so only the scan code tells the field which key it was.
pc::KeyStroke Extended(uint8_t code) { return pc::KeyStroke{0, code}; }
const pc::KeyStroke kEnter{key::kEnter, scan::kEnter};
const pc::KeyStroke kEsc{key::kEsc, scan::kEsc};
const pc::KeyStroke kBackspace{key::kBackspace, scan::kBackspace};
const pc::KeyStroke kTab{key::kTab, scan::kTab};

// Steps written one letter each: a appended, e erased, r replaced,
// x refused, f finished, - no key.
char Letter(Step step) {
  switch (step) {
    case Step::kNone: return '-';
    case Step::kAppended: return 'a';
    case Step::kErased: return 'e';
    case Step::kReplaced: return 'r';
    case Step::kRefused: return 'x';
    case Step::kFinished: return 'f';
  }
  // Reached only by a Step without a case above. No expected string holds '?', so such a step
  // fails its row.
  return '?';
}

struct Case {
  const char* name;
  const char* given;  // the text the field is handed
  int16_t max_length;
  bool form;
  // Characters to refuse on top of control characters and codes above 127.
  const char* refused;
  std::vector<pc::KeyStroke> keys;
  // One letter per key, in the order of keys, with refused strokes and strokes after the ending
  // included.
  const char* steps;
  std::string text;
  bool finished;
  // Compared only when finished is true. Enter gives 0, Esc and Tab their key codes, an extended
  // key its scan code.
  int16_t ending;
};

// In the first row three letters fill the length of 3, D is refused and Enter finishes: a, a, a,
// x, f, leaving ABC.
const Case kCases[] = {
    {"full field refuses one too many", "", 3, false, "",
     {Char('A'), Char('B'), Char('C'), Char('D'), kEnter}, "aaaxf", "ABC", true, 0},
    {"plain field starts empty", "previous", 10, false, "", {kEnter}, "f", "", true, 0},
    {"Esc empties the text", "", 10, false, "", {Char('A'), Char('B'), kEsc}, "aaf", "", true, key::kEsc},
    {"Up arrow empties the text", "", 10, false, "", {Char('A'), Extended(scan::kUp)}, "af", "", true, scan::kUp},
    {"Backspace on an empty field", "", 10, false, "", {kBackspace, kEnter}, "xf", "", true, 0},
    {"Backspace drops the last character", "", 10, false, "",
     {Char('A'), Char('B'), kBackspace, Char('C'), kEnter}, "aaeaf", "AC", true, 0},
    {"length 0 refuses every character", "", 0, false, "", {Char('A'), Char(' '), kEnter}, "xxf", "", true, 0},
    {"code 127 is accepted", "", 5, false, "", {Char(127), kEnter}, "af", "\x7f", true, 0},
    {"Tab, other control characters and codes above 127 are refused", "", 5, false, "",
     {kTab, Char(1), Char(31), Char(128), Char(255), kEnter}, "xxxxxf", "", true, 0},
    {"the text comes back untrimmed", "", 5, false, "",
     {Char(' '), Char('A'), Char(' '), kEnter}, "aaaf", " A ", true, 0},
    {"refused characters beside the usual ones", "", 5, false, "|",
     {Char('a'), Char('|'), Char('b'), kEnter}, "axaf", "ab", true, 0},
    {"a stroke with both codes 0 is no key", "", 5, false, "", {pc::KeyStroke{0, 0}, kEnter}, "-f", "", true, 0},
    {"no key after the ending", "", 5, false, "", {kEnter, Char('A'), kEsc}, "fxx", "", true, 0},
    {"unfinished", "", 5, false, "", {Char('A')}, "a", "A", false, 0},
    {"form field starts with its text, cut to the field", "ABCDEF", 4, true, "", {kEnter}, "f", "ABCD", true, 0},
    {"form field: Tab ends and keeps the text", "AB", 4, true, "", {Char('C'), kTab}, "af", "ABC", true, key::kTab},
    {"form field: Esc keeps the text", "AB", 4, true, "", {kEsc}, "f", "AB", true, key::kEsc},
    {"form field: an extended key keeps the text", "AB", 4, true, "", {Extended(scan::kDown)}, "f", "AB", true,
     scan::kDown},
    {"form field of one character takes a typed one in its place", "Y", 1, true, "",
     {Char('N'), Char('Q'), kEnter}, "rrf", "Q", true, 0},
    {"empty form field of one character appends", "", 1, true, "", {Char('N'), kEnter}, "af", "N", true, 0},
    {"form field of one character refuses a control character", "Y", 1, true, "", {Char(2), kEnter}, "xf", "Y", true,
     0},
};

TEST(ToolkitField, KeySequences) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    core::Text text;
    // Plain rows hand a text over too: "previous" with form false must still end as an empty text.
    text.assign(c.given);
    tk::Field field(text, c.max_length, tk::FieldRules{c.form, c.refused});
    std::string steps;
    for (const pc::KeyStroke& k : c.keys) steps += Letter(field.feed(k));
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(std::string(field.text().view()), c.text);
    EXPECT_EQ(field.finished(), c.finished);
    if (c.finished) {
      EXPECT_EQ(field.ending_key(), c.ending);
    }
  }
}

// A field of the greatest length takes characters until the text is full.
TEST(ToolkitField, LongestText) {
  core::Text text;
  tk::Field field(text, 300, tk::FieldRules{false, {}});
  // ASSERT stops at the first wrong step instead of reporting one failure for each character.
  for (std::size_t i = 0; i < core::Text::kMax; ++i) ASSERT_EQ(field.feed(Char('x')), Step::kAppended);
  EXPECT_EQ(field.feed(Char('x')), Step::kRefused);
  EXPECT_EQ(field.text().size(), core::Text::kMax);
}

}  // namespace
