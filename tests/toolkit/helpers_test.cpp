// CENTER, CLEARLIN, the trimming family and FILEXST.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "fixture.h"
#include "toolkit/helpers.h"
#include "toolkit/video.h"

namespace {

using toolkit_test::Machine;
using ToolkitHelpers = Machine;

// Runs tables of inputs through the text helpers and the file check, each table entry holding the
// expected result. Centering and line clearing are judged by what they leave on row 25 and row 12
// of the headless screen, the trimming calls by the text and length they hand back. The file check
// works on real files that the tests create in the machine's host directory. The centering loop
// resets the machine for each case, because text drawn by one case would otherwise still be there
// for the next.
struct CenterCase {
  std::size_t length;
  int first_col;  // 0: nothing written
};

TEST_F(ToolkitHelpers, CenterPlacesTextAroundColumn41) {
  // The expected columns fit 41 - length / 2 in integer division: 51 gives 41 - 25 = 16, 3 gives
  // 40, 80 gives 1.
  const CenterCase cases[] = {{51, 16}, {2, 40}, {1, 41}, {3, 40}, {80, 1}, {0, 0}};
  for (const CenterCase& c : cases) {
    headless::reset();
    std::string text(c.length, 'c');
    tk::CENTER(text, 25, 0x4F);
    std::string row = headless::row_text(25);
    SCOPED_TRACE(c.length);
    if (c.first_col == 0) {
      EXPECT_EQ(row, std::string(80, ' '));
      continue;
    }
    // The string index counts from 0 and columns from 1. Length 51 must span indexes 15 to 65, so
    // the two checks together fix both ends of the text.
    EXPECT_EQ(row.find('c'), std::size_t(c.first_col - 1));
    EXPECT_EQ(row.rfind('c'), std::size_t(c.first_col - 1 + c.length - 1));
    EXPECT_EQ(attr(25, c.first_col), 0x4F);
  }
}

TEST_F(ToolkitHelpers, ClearLineKeepsTheBorderColumns) {
  tk::PutText(std::string(80, '\xBA'), 12, 1, 0x70, 0, 1);
  // This text ends at column 10, so columns 11 to 79 still hold 0x70 before the clear. Finding
  // 0x1F in all of 2 to 79 shows that one attribute from the start of the span is spread over it.
  tk::PutText("some text", 12, 2, 0x1F, 0, 1);
  tk::CLEARLIN(12);
  EXPECT_EQ(chars(12, 2, 78), std::string(78, ' '));
  for (int col = 2; col <= 79; ++col) EXPECT_EQ(attr(12, col), 0x1F) << col;
  EXPECT_EQ(ch(12, 1), 0xBA);
  EXPECT_EQ(ch(12, 80), 0xBA);
  EXPECT_EQ(attr(12, 1), 0x70);
  EXPECT_EQ(attr(12, 80), 0x70);
  int row, col;
  bool visible;
  headless::cursor(row, col, visible);
  // Clearing also moves the cursor, to the first cleared cell.
  EXPECT_EQ(row, 12);
  EXPECT_EQ(col, 2);
}

struct StripCase {
  std::string in, out;
};

TEST_F(ToolkitHelpers, StripRemovesCodes32AndBelowAtBothEnds) {
  // The \xFF literal is split because a hex escape would take a, b and c as further digits. Code
  // 255 must stay, which a comparison as signed char (-1, below 32) would get wrong. The entry
  // with zero bytes gives its length, as it would otherwise end at the first one.
  const StripCase cases[] = {
      {"  A B  ", "A B"},
      {"\tX ", "X"},
      {" \t\r\n \x01", ""},
      {"", ""},
      {"\xFF" "abc", "\xFF" "abc"},
      {std::string("\0Z\0", 3), "Z"},
      {"inner  blanks", "inner  blanks"},
  };
  for (const StripCase& c : cases) {
    // STRIP edits its argument in place and TRIMMED returns the result; both must agree.
    core::Text text(c.in);
    tk::STRIP(text);
    EXPECT_EQ(text.view(), c.out) << "[" << c.in << "]";
    EXPECT_EQ(tk::TRIMMED(c.in).view(), c.out) << "[" << c.in << "]";
  }
}

// In flags, 1 trims the left end, 2 the right end, 3 both and 0 neither. The field trimmed is the
// length before blanks are added back.
struct TrimPadCase {
  std::string in;
  int16_t flags;
  std::string out;
  int16_t trimmed;
};

TEST_F(ToolkitHelpers, TrimPadTrimsAsFlaggedAndPadsBack) {
  // The total length stays the same. With flags 1, a blank, a tab, AB, a tab and a blank lose the
  // first two characters; the 4 left are padded to 6.
  const TrimPadCase cases[] = {
      {"  AB", 1, "AB  ", 2},
      {"AB\t", 2, "AB ", 2},
      {" \tAB\t ", 3, "AB    ", 2},
      {" \tAB\t ", 1, "AB\t   ", 4},
      {"AB ", 0, "AB ", 3},
      {"   ", 3, "   ", 0},
  };
  for (const TrimPadCase& c : cases) {
    core::Text text(c.in);
    int16_t trimmed = -1;
    tk::TRIMPAD(text, c.flags, trimmed);
    EXPECT_EQ(text.view(), c.out) << "[" << c.in << "] flags " << c.flags;
    EXPECT_EQ(trimmed, c.trimmed) << "[" << c.in << "] flags " << c.flags;
  }
}

TEST_F(ToolkitHelpers, TrimPadBlanksOnlyLeavesControlCharacters) {
  // A control character stops the trim here: with flags 3 the tab behind AB stays, so only the
  // leading blank goes and the count is 3.
  const TrimPadCase cases[] = {
      {"  AB", 1, "AB  ", 2},
      {"\tAB ", 3, "\tAB ", 3},
      {" AB\t", 3, "AB\t ", 3},
      {"    ", 2, "    ", 0},
  };
  for (const TrimPadCase& c : cases) {
    core::Text text(c.in);
    int16_t trimmed = -1;
    tk::TRIMPADSP(text, c.flags, trimmed);
    EXPECT_EQ(text.view(), c.out) << "[" << c.in << "] flags " << c.flags;
    EXPECT_EQ(trimmed, c.trimmed) << "[" << c.in << "] flags " << c.flags;
  }
}

TEST_F(ToolkitHelpers, FileExistsWhenItOpensForReading) {
  const std::string root = headless::host_root();
  // The stream is a temporary, so the file is written and closed when the statement ends, before
  // FILEXST looks for it.
  std::ofstream(root + "/PLAIN.TXT") << "x";
  std::ofstream(root + "/LOCKED.TXT") << "x";
  chmod((root + "/LOCKED.TXT").c_str(), 0444);
  mkdir((root + "/FOLDER").c_str(), 0755);
  const std::string long_name(76, 'n');  // "C:\" and 76 characters make 79
  std::ofstream(root + "/" + long_name) << "x";

  struct Case {
    std::string name;
    std::string answer;
  };
  // Lower case and forward slashes must find the same file. The name with an embedded zero is 12
  // characters, the zero and 4 more, hence the length 17; it counts only up to the zero.
  const Case cases[] = {
      {"", "N"},
      {"C:\\PLAIN.TXT", "Y"},
      {"c:/plain.txt", "Y"},
      {"C:\\LOCKED.TXT", "Y"},  // read-only
      {"C:\\FOLDER", "N"},
      {"C:\\MISSING.TXT", "N"},
      {"Q:\\PLAIN.TXT", "N"},  // a drive that does not exist
      {std::string("C:\\PLAIN.TXT\0junk", 17), "Y"},
      {"C:\\" + long_name + "EXTRA", "Y"},  // the first 79 characters name the file
      {"C:\\*.TXT", "N"},                   // wildcards name no file to open
      {"C:\\PLAIN.TX?", "N"},
  };
  for (const Case& c : cases) {
    core::Text answer("junk");
    tk::FILEXST(c.name, answer);
    EXPECT_EQ(answer.view(), c.answer) << c.name;
  }
}

// The file is there, but opening it is refused, as for a file without read
// permission (which the superuser, who runs CI, could still read).
TEST_F(ToolkitHelpers, FileThatCannotBeReadDoesNotExist) {
  std::ofstream(headless::host_root() + "/SECRET.TXT") << "x";
  core::Text answer;
  tk::FILEXST("C:\\SECRET.TXT", answer);
  // The file must open once first, so that the later N can only come from the scripted refusal.
  ASSERT_EQ(answer.view(), "Y");
  headless::fail_file_operation(1, pc::kAccessDenied);
  tk::FILEXST("C:\\SECRET.TXT", answer);
  EXPECT_EQ(headless::failed_operation(), "open C:\\SECRET.TXT");
  EXPECT_EQ(answer.view(), "N");
}

}  // namespace
