// SetCursor parsing and WriteText on an 80 x 25 terminal model.
#include <gtest/gtest.h>

#include <string>

#include "launcher/runtime/screen_writer.h"
#include "tests/launcher/runtime/fake_services.h"

namespace player_test {
namespace {

struct CursorCase {
  const char* text;
  int row;
  int col;
};

class PlayerSetCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(PlayerSetCursor, ReadsRowAndColumn) {
  const CursorCase& c = GetParam();
  launcher::CursorPlace at = launcher::parse_cursor(c.text);
  EXPECT_EQ(at.row, c.row) << c.text;
  EXPECT_EQ(at.col, c.col) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerSetCursor,
                         ::testing::Values(CursorCase{"0 0", 0, 0}, CursorCase{"12 40", 12, 40},
                                           CursorCase{"   3     7", 3, 7}, CursorCase{"24 79", 24, 79},
                                           CursorCase{"5", 5, 0}, CursorCase{"", 0, 0},
                                           CursorCase{"007 010", 7, 10},
                                           CursorCase{"99 300", 24, 79}));

class PlayerWriteText : public ::testing::Test {
 protected:
  void SetUp() override {
    writer.clear();
    writer.place("0 0");
  }
  FakeServices f;
  launcher::ScreenWriter writer{f};
};

TEST_F(PlayerWriteText, LinesEndWithCrLf) {
  writer.write("TAVLOOP ver. 1.24.0 (t)\r\nChecking files...\r\n");
  EXPECT_EQ(f.screen(), "TAVLOOP ver. 1.24.0 (t)\nChecking files...\n");
  EXPECT_EQ(f.cursor_row, 2);
  EXPECT_EQ(f.cursor_col, 0);
}

TEST_F(PlayerWriteText, ALineFeedAloneKeepsTheColumn) {
  writer.write("ab\ncd");
  EXPECT_EQ(f.row(0).substr(0, 4), "ab  ");
  EXPECT_EQ(f.row(1).substr(0, 4), "  cd");
}

TEST_F(PlayerWriteText, TextLongerThanTheRowContinuesOnTheNext) {
  writer.place("3 75");
  writer.write("0123456789");
  EXPECT_EQ(f.row(3).substr(75), "01234");
  EXPECT_EQ(f.row(4).substr(0, 6), "56789 ");
  EXPECT_EQ(f.cursor_row, 4);
  EXPECT_EQ(f.cursor_col, 5);
}

TEST_F(PlayerWriteText, ACharacterInTheLastColumnMovesTheCursorOnAtOnce) {
  // Eighty characters and CR LF: the cursor is already on the next row, so
  // the CR LF leaves an empty row, as the teletype does.
  writer.write(std::string(80, 'a') + "\r\nb");
  EXPECT_EQ(f.row(0), std::string(80, 'a'));
  EXPECT_EQ(f.row(1), std::string(80, ' '));
  EXPECT_EQ(f.row(2)[0], 'b');
}

TEST_F(PlayerWriteText, TheLastRowScrollsTheScreen) {
  writer.write("top\r\n");
  writer.place("24 0");
  writer.write("last\r\nnew");
  EXPECT_EQ(f.row(0).substr(0, 3), "   ");  // "top" scrolled off
  EXPECT_EQ(f.row(23).substr(0, 4), "last");
  EXPECT_EQ(f.row(24).substr(0, 4), "new ");
  EXPECT_EQ(f.cursor_row, 24);
}

TEST_F(PlayerWriteText, WrappingPastTheLastCellScrolls) {
  writer.place("24 78");
  writer.write("xyz");
  EXPECT_EQ(f.row(23).substr(78), "xy");
  EXPECT_EQ(f.row(24).substr(0, 2), "z ");
}

TEST_F(PlayerWriteText, BackspaceStopsAtColumnZero) {
  writer.write("ab\b\b\b\bc");
  EXPECT_EQ(f.row(0).substr(0, 2), "cb");
  writer.place("1 79");
  writer.write("x\by");  // x moves the cursor to the next row; backspace cannot go back
  EXPECT_EQ(f.row(1)[79], 'x');
  EXPECT_EQ(f.row(2)[0], 'y');
}

TEST_F(PlayerWriteText, TheBellSoundsAndTheCursorStays) {
  writer.write("a\ab");
  EXPECT_EQ(f.bells, 1);
  EXPECT_EQ(f.row(0).substr(0, 3), "ab ");
}

TEST_F(PlayerWriteText, OtherControlCharactersAreShownAsCharacters) {
  writer.write("\x01\t\x1b");
  EXPECT_EQ(f.row(0).substr(0, 3), "\x01\t\x1b");
}

TEST_F(PlayerWriteText, AfterAnotherWriterTheDeviceWrapsOnItsOwn) {
  writer.place("0 78");
  writer.forget_column();
  writer.write("abc");
  EXPECT_EQ(f.row(0).substr(78), "ab");
  EXPECT_EQ(f.row(1)[0], 'c');
}

}  // namespace
}  // namespace player_test
