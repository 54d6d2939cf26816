// Golden files written out by hand under the system key
// "Tq7#Lm2@Vx9!Rk4$Nb8%W": each byte is the text's byte XOR the key byte
// XOR 0x80, the key restarting on every line. Fields longer than the key's
// 21 characters show whether the key wraps, so a fault shared by the writer
// and the reader (both from the one scrambler) fails here.
#include <string>

#include "scenario.h"

namespace shell_test {
namespace {

// Blanks of each width are the first bytes of this line.
const std::string kBlanks =
    "\xF4\xD1\x97\x83\xEC\xCD\x92\xE0\xF6\xD8\x99\x81\xF2\xCB\x94\x84\xEE\xC2\x98\x85\xF7"
    "\xF4\xD1\x97\x83\xEC\xCD\x92\xE0\xF6\xD8\x99\x81\xF2\xCB\x94\x84\xEE\xC2\x98\x85\xF7"
    "\xF4\xD1\x97\x83\xEC\xCD\x92\xE0";

// Entry A: "Word Processing System" (22 bytes), "Letters, reports and the
// monthly newsletter" (43), "F:\APPS\WP", "WP", "N", "N", no parameter
// prompt, password "SECRET"; every field at its full width.
const std::string kEntryA[] = {
    "\x83\x9E\xC5\xC7\xEC\xBD\xC0\xAF\xB5\x9D\xCA\xD2\xBB\x85\xD3\x84\x9D\x9B\xCB\xD1\xB2\xB9\xD1\x97\x83\xEC\xCD\x92"
    "\xE0\xF6",
    "\x98\x94\xC3\xD7\xA9\x9F\xC1\xEC\xF6\x8A\xDC\xD1\xBD\x99\xC0\xD7\xEE\x83\xD6\xC1\xF7\xA0\x99\xD2\x83\xA1\x82\xDC"
    "\xB4\xBE\x94\xC0\x81\xBC\x8E\xC3\xD7\xA2\x87\xCC\xD1\xB2\xA6\xD1\x97\x83\xEC\xCD\x92\xE0",
    "\x92\xCB\xEB\xE2\x9C\xBD\xE1\x9C\x81\xA8\x99\x81\xF2\xCB\x94\x84\xEE\xC2\x98\x85",
    "\x83\xA1\x97\x83\xEC\xCD\x92\xE0\xF6\xD8\x99\x81\xF2\xCB\x94\x84\xEE\xC2\x98\x85\xF7\xF4\xD1\x97\x83\xEC\xCD\x92"
    "\xE0\xF6",
    "\x9A",
    "\x9A",
    kBlanks,
    "\x87\xB4\xF4\xF1\x89\xB9\x92\xE0\xF6\xD8",
};
const uint8_t kWidths[] = {30, 50, 20, 30, 1, 1, 50, 10};
const std::string kNone = "\x9A\x9E\xD9\xC6";

std::string GoldenMenu() {
  std::string file;
  for (const std::string& field : kEntryA) file += field + "\r\n";
  for (int slot = 2; slot <= 26; ++slot)
    for (uint8_t width : kWidths) file += kBlanks.substr(0, width) + "\r\n";
  return file + kNone + "\r\n" + "\r\n";  // parent "None", empty parent title
}

// The state after a launch from ACCOUNT.MNU, titled "Accounting and Payroll
// Dept" (27 bytes), with C:\ as the home drive and directory.
const std::string kGoldenReturnState =
    "\x95\xB2\xF4\xEC\x99\xA3\xE6\xEE\x9B\xB6\xEC\r\n"
    "\x95\x92\xD4\xCC\xB9\x83\xC6\xA9\xB8\x9F\x99\xC0\xBC\x8F\x94\xF4\xAF\x9B\xCA\xCA\xBB\xB8\xD1\xF3\xC6\xBC\x99\r\n"
    "\x97\xCB\r\n"
    "\x88\r\n";

using ShellGolden = ShellScenario;

TEST_F(ShellGolden, MenuFileReadsAndWritesTheHandWrittenBytes) {
  WriteHost("C:\\MENUS\\GOLDEN.MNU", GoldenMenu());
  menu::MenuTable table;
  ASSERT_EQ(menu::ReadMenuFile("C:\\MENUS\\GOLDEN.MNU", table, key_), pc::kOk);
  const menu::MenuItem& a = table.items[0];
  EXPECT_EQ(a.text.view(), "Word Processing System        ");
  EXPECT_EQ(a.description.view(), "Letters, reports and the monthly newsletter       ");
  EXPECT_EQ(a.location.view(), "F:\\APPS\\WP          ");
  EXPECT_EQ(a.command.view(), "WP" + std::string(28, ' '));
  EXPECT_EQ(a.pause.view(), "N");
  EXPECT_EQ(a.prompt.view(), "N");
  EXPECT_EQ(a.parameter_prompt.view(), std::string(50, ' '));
  EXPECT_EQ(a.password.view(), "SECRET    ");
  EXPECT_EQ(table.items[25].description.view(), std::string(50, ' '));
  EXPECT_EQ(table.parent_name.view(), "None");
  EXPECT_EQ(table.parent_title.view(), "");

  ASSERT_EQ(menu::WriteMenuFile("C:\\MENUS\\COPY.MNU", table, key_), pc::kOk);
  EXPECT_EQ(ReadHost("C:\\MENUS\\COPY.MNU"), GoldenMenu());
}

TEST_F(ShellGolden, ReturnStateReadsAndWritesTheHandWrittenBytes) {
  WriteMenu("MAIN.MNU", Menu({{'A', "Word Processing", "WP"}}));
  WriteMenu("ACCOUNT.MNU", Menu({{'A', "Ledger", "LEDGER"}}, "MAIN.MNU", "Main Menu"));
  WriteHost("C:\\TEMP\\$RETURN$.FIL", kGoldenReturnState);
  int shot = Snap();
  Key('a');  // launches Ledger, writing the state read at start-up
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Shot(shot).text(8, Centred(27), 27), "Accounting and Payroll Dept");
  EXPECT_EQ(Shot(shot).text(10, 9, 6), "Ledger");
  EXPECT_EQ(ReadHost("C:\\TEMP\\$RETURN$.FIL"), kGoldenReturnState);
}

}  // namespace
}  // namespace shell_test
