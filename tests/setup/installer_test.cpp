// The installer on the headless machine: its two screens, the header lines
// typed in, TAVLOOP.TAB and TAVLOOP.COM as written, and failed writes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/host/dos_names.h"
#include "platform/pc.h"
#include "setup/flow.h"
#include "setup/held_image.h"
#include "setup/image.h"
#include "setup/output.h"
#include "tavloop_hex.h"
#include "tests/setup/expected.h"
#include "toolkit/keycodes.h"

namespace {

using namespace setup_test;

namespace key = tk::key;
namespace scan = tk::scan;

// Offsets into the image, counted from 0. Slot 1 takes bytes 2214 to 2263 and slot 2 bytes 2266 to
// 2315; the two bytes between them hold the " /" that comes before the second line.
constexpr std::size_t kSlot1 = 2214, kSlot2 = 2266, kSlotWidth = 50;

// Passes the pieces alone, with no set of refused characters, so a "/" typed in a field is taken.
// The tests that want it refused call run_installer with a second argument instead.
int installer() { return setup::run_installer(std::span<const char* const>(launcher_image::kPieces)); }

// The held image: the pieces joined, each digit pair one byte.
std::vector<uint8_t> held_image() {
  // Decoded here apart from the installer's own code, so that a mistake in the installer's
  // decoding cannot also slip into the expected bytes.
  std::string hex;
  for (const char* piece : launcher_image::kPieces) hex += piece;
  std::vector<uint8_t> bytes;
  // The condition i + 1 < size leaves out a last digit that has no partner, so substr takes two
  // digits on each pass.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The held image with the header slots holding the lines padded to 50 blanks.
std::vector<uint8_t> launcher_with(const std::string& line1, const std::string& line2) {
  // Each line may hold at most 50 characters. The padding is an unsigned subtraction, which would
  // wrap round to a huge length for a longer line. "Acme Corp" is 9 characters and gets 41 blanks,
  // so the copy covers the slot exactly and no "x" of the held image stays.
  std::vector<uint8_t> image = held_image();
  std::string slot1 = line1 + std::string(kSlotWidth - line1.size(), ' ');
  std::string slot2 = line2 + std::string(kSlotWidth - line2.size(), ' ');
  std::copy(slot1.begin(), slot1.end(), image.begin() + kSlot1);
  std::copy(slot2.begin(), slot2.end(), image.begin() + kSlot2);
  return image;
}

// Runs the installer in this process on the headless machine. A test queues its keys, calls run(),
// then reads the screen, the tones and the files in C:\. The helpers are static because the
// machine is shared by the whole process and not held in the fixture.
class SetupInstaller : public ::testing::Test {
 protected:
  // Each test starts from a reset machine. A test that runs the installer twice to compare the
  // results calls reset() again between the runs.
  void SetUp() override { headless::reset(); }

  // Types the two header lines, each ended by Enter, a second apart.
  static void type_lines(const std::string& line1, const std::string& line2) {
    // These calls only queue input by virtual time, so they must come before run(). The first
    // field ends at 1100 ms and the second gets its text at 2000 ms, which leaves a gap in which
    // the second screen state can be looked at.
    headless::text_at(1000, line1);
    headless::key_at(1100, key::kEnter, scan::kEnter);
    headless::text_at(2000, line2);
    headless::key_at(2100, key::kEnter, scan::kEnter);
  }
  // The tail is set on each run, so no option is carried over from the run before. The result is
  // the installer's exit code: 0 when the files are written, 1 after a failed write.
  static int run(const std::string& tail) {
    headless::set_command_tail(tail);
    return headless::run(installer);
  }
  // A file that cannot be opened reads as an empty string, the same as an empty file. Tests that
  // care about the difference ask exists().
  static std::string file(const std::string& name) {
    std::ifstream in(headless::host_path("C:\\" + name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Turning each char into uint8_t lets the tests compare bytes of 128 and above as plain numbers,
  // whatever the sign of char.
  static std::vector<uint8_t> launcher() {
    std::string text = file("TAVLOOP.COM");
    return std::vector<uint8_t>(text.begin(), text.end());
  }
  // Names in C:\ that end in ".$$$": temporary files left behind.
  static std::vector<std::string> temp_files() {
    // The directory is listed in no set order, so comparing the result with a list is sound only
    // while at most one name is expected, as in the tests here.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(headless::host_root())) {
      std::string name = entry.path().filename().string();
      if (name.size() > 4 && name.substr(name.size() - 4) == ".$$$") names.push_back(name);
    }
    return names;
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(headless::host_path("C:\\" + name)); }
  // Columns count from 1 and the string from 0, so column 55 is index 54. Callers that pass p.col
  // - 1 to include the cell before a text need p.col to be at least 2.
  static std::string text_at(int row, int col, std::size_t length) { return headless::row_text(row).substr(col - 1, length); }
  static void expect_attr(int row, int col, std::size_t length, uint8_t attr) {
    for (std::size_t i = 0; i < length; ++i)
      EXPECT_EQ(headless::cell(row, col + static_cast<int>(i)).attr, attr) << "row " << row << " column " << col + i;
  }
};

// A copy of the screen taken by the tick hook once virtual time passes a mark.
struct Snapshot {
  // The time comes first because g_snapshots fills the struct in order: {500, {}} sets the mark
  // and leaves the rest at its defaults.
  uint32_t at_ms;
  // Rows and columns are indexed from 1 as on the screen, so the arrays have 26 and 81 places and
  // index 0 is unused.
  std::string rows[26];
  uint8_t attrs[26][81] = {};
  int cursor_row = 0, cursor_col = 0;
  bool cursor_visible = false;
  bool taken = false;
};
// The marks fit the times in type_lines(): 500 ms is before the first text at 1000, and 1500 ms
// lies between the first Enter at 1100 and the second text at 2000.
Snapshot g_snapshots[2] = {{500, {}}, {1500, {}}};

// Has the plain function form that set_tick_hook takes, so it can reach its snapshots only as
// globals.
void take_snapshots() {
  for (Snapshot& s : g_snapshots) {
    // The hook is called again and again, so each snapshot is taken once, at the first call at or
    // after its mark. Without the taken flag later screens would overwrite it.
    if (s.taken || headless::now_ms() < s.at_ms) continue;
    for (int row = 1; row <= 25; ++row) {
      s.rows[row] = headless::row_text(row);
      for (int col = 1; col <= 80; ++col) s.attrs[row][col] = headless::cell(row, col).attr;
    }
    headless::cursor(s.cursor_row, s.cursor_col, s.cursor_visible);
    s.taken = true;
  }
}

// The cells from col on that hold attr, up to the first that does not.
int run_of(const Snapshot& s, int row, int col, uint8_t attr) {
  // Counts by attribute alone, blanks included, and stops at column 80. Comparing the count for
  // equality therefore also catches colour that runs on past the end of a text or field.
  int n = 0;
  while (col + n <= 80 && s.attrs[row][col + n] == attr) ++n;
  return n;
}

TEST_F(SetupInstaller, FirstScreenAsksForTheTwoLinesInTheirFields) {
  // The snapshots are globals and keep their state when the test is repeated in one process, so
  // they are armed again here.
  for (Snapshot& s : g_snapshots) s.taken = false;
  pc::set_tick_hook(take_snapshots);
  type_lines("Acme Corp", "Main Office");
  EXPECT_EQ(run(""), 0);
  // The hook belongs to the whole process and would go on being called in later tests if it were
  // left set.
  pc::set_tick_hook(nullptr);
  ASSERT_TRUE(g_snapshots[0].taken && g_snapshots[1].taken);

  const Snapshot& first = g_snapshots[0];
  EXPECT_EQ(first.rows[1].substr(kTitle.col - 1, kTitle.text.size()), kTitle.text);
  EXPECT_EQ(run_of(first, 1, kTitle.col, kTitle.attr), 25) << "the title in yellow on black";
  // Centres the text on 80 columns: 35 characters give 41 - 17 = 24, so the text stands in columns
  // 24 to 58.
  const int copyright_col = 41 - static_cast<int>(kCopyright.size()) / 2;
  EXPECT_EQ(first.rows[25].substr(copyright_col - 1, kCopyright.size()), kCopyright);
  EXPECT_EQ(run_of(first, 25, copyright_col, kCopyrightAttr), static_cast<int>(kCopyright.size()));
  const std::string prompt1(kFirstPrompt.text);
  // Index 1 is column 2. The extra character asks for a blank straight after the prompt.
  EXPECT_EQ(first.rows[3].substr(1, prompt1.size() + 1), prompt1 + " ");
  EXPECT_EQ(run_of(first, 3, 2, kFirstPrompt.attr), static_cast<int>(prompt1.size())) << "the prompt in light cyan on black";
  // Takes in one cell on each side of the field: column 1, the field in columns 2 to 51, and
  // column 52.
  EXPECT_EQ(first.rows[4].substr(0, 52), std::string(52, ' '));
  // Column 1 keeps the normal attribute. Together with the run counted from column 2 this fixes
  // both ends of the field.
  EXPECT_EQ(first.attrs[4][1], 0x07);
  EXPECT_EQ(run_of(first, 4, 2, kFirstField.attr), kFirstField.width) << "50 blank cells in red on light grey, from column 2";
  EXPECT_EQ(first.rows[6], std::string(80, ' ')) << "the second prompt comes after the first line";
  EXPECT_EQ(first.cursor_row, 4);
  EXPECT_EQ(first.cursor_col, 2);
  EXPECT_TRUE(first.cursor_visible) << "the cursor waits in the field's first cell";

  const Snapshot& second = g_snapshots[1];
  // The accepted line stays on show in its field while the second one is asked for: 9 characters
  // and 41 blanks.
  EXPECT_EQ(second.rows[4].substr(1, 50), "Acme Corp" + std::string(41, ' '));
  const std::string prompt2(kSecondPrompt.text);
  EXPECT_EQ(second.rows[6].substr(1, prompt2.size() + 1), prompt2 + " ");
  EXPECT_EQ(run_of(second, 6, 2, kSecondPrompt.attr), static_cast<int>(prompt2.size()));
  EXPECT_EQ(second.rows[7].substr(0, 52), std::string(52, ' '));
  EXPECT_EQ(run_of(second, 7, 2, kSecondField.attr), kSecondField.width);
  EXPECT_EQ(second.cursor_row, 7);
  EXPECT_EQ(second.cursor_col, 2);
}

TEST_F(SetupInstaller, SecondScreenWithoutSrcShowsOnlyTheImageMessages) {
  type_lines("Acme Corp", "Main Office");
  EXPECT_EQ(run(""), 0);
  EXPECT_FALSE(exists("TAVLOOP.TAB"));
  EXPECT_TRUE(exists("TAVLOOP.COM"));

  EXPECT_EQ(text_at(1, kTitle.col, 26), std::string(kTitle.text) + " ");
  expect_attr(1, kTitle.col, kTitle.text.size(), kTitle.attr);
  int col = 41 - static_cast<int>(kCopyright.size()) / 2;
  EXPECT_EQ(text_at(25, col, kCopyright.size()), kCopyright);
  expect_attr(25, col, kCopyright.size(), kCopyrightAttr);

  // Rows 2 and 4 are where the script's two messages stand when /SRC is given. The image messages
  // do not move up to fill them.
  EXPECT_EQ(headless::row_text(2), std::string(80, ' '));
  EXPECT_EQ(headless::row_text(4), std::string(80, ' '));
  for (const Placed& p : {kReadingImage, kWritingImage, kImageDone}) {
    // One cell more on each side, because the messages are written with a blank before and after
    // the text.
    EXPECT_EQ(text_at(p.row, p.col - 1, p.text.size() + 2), " " + std::string(p.text) + " ");
    expect_attr(p.row, p.col, p.text.size(), p.attr);
  }
  // With rows 2 and 4 above, these are the rows from 2 to 14 that must stay blank, which leaves 6,
  // 8 and 10 for the three messages.
  for (int row : {3, 5, 7, 9, 11, 12, 13, 14}) EXPECT_EQ(headless::row_text(row), std::string(80, ' ')) << row;

  int row = 0, column = 0;
  bool visible = false;
  headless::cursor(row, column, visible);
  EXPECT_EQ(row, kEndCursorRow);
  EXPECT_EQ(column, kEndCursorCol);
}

struct TailCase {
  const char* tail;
  bool script;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TailCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const TailCase& c, std::ostream* os) { *os << "tail \"" << c.tail << '"'; }

class SetupScriptOption : public SetupInstaller, public ::testing::WithParamInterface<TailCase> {};

// The cases show that "/SRC" is looked for anywhere in the tail and in either case: " x/sRcy"
// counts, while " /SR C" and " SRC" do not, as the four characters must stand together.
TEST_P(SetupScriptOption, WritesTheScriptExactlyWhenTheTailHoldsSrc) {
  type_lines("", "");
  EXPECT_EQ(run(GetParam().tail), 0);
  EXPECT_EQ(exists("TAVLOOP.TAB"), GetParam().script);
  for (const Placed& p : {kCreatingScript, kScriptDone}) {
    // Without the script the same cells must be blank, so the length asked for is the same in both
    // cases: the text and the blank before it.
    EXPECT_EQ(text_at(p.row, p.col - 1, p.text.size() + 1),
              GetParam().script ? " " + std::string(p.text) : std::string(p.text.size() + 1, ' '));
    if (GetParam().script) expect_attr(p.row, p.col, p.text.size(), p.attr);
  }
}

INSTANTIATE_TEST_SUITE_P(Tails, SetupScriptOption,
                         ::testing::Values(TailCase{" /SRC", true}, TailCase{" /src", true},
                                           TailCase{" x/sRcy", true}, TailCase{" /Q /SRC /Z", true},
                                           TailCase{"", false}, TailCase{" /SR C", false},
                                           TailCase{" SRC", false}));

// The second line begins and ends with a blank to show that the script keeps the blanks as typed
// and does not trim them.
TEST_F(SetupInstaller, ScriptHoldsTheLauncherCycleWithTheLinesAsTyped) {
  type_lines("Acme Corp", " Main Office ");
  EXPECT_EQ(run(" /SRC"), 0);
  EXPECT_EQ(file("TAVLOOP.TAB"), ScriptText("Acme Corp", " Main Office "));
}

TEST_F(SetupInstaller, EscInBothFieldsGivesEmptyHeaderLines) {
  headless::text_at(1000, "typed");
  headless::key_at(1100, key::kEsc, scan::kEsc);
  // Here Esc meets a field with nothing typed in it, while the first Esc has to throw away
  // "typed".
  headless::key_at(2000, key::kEsc, scan::kEsc);
  EXPECT_EQ(run(" /SRC"), 0);
  std::string script = file("TAVLOOP.TAB");
  // An empty line still leaves its "/" in the command, so the second line stays the second
  // argument.
  EXPECT_NE(script.find("\r\n%menuprog%\\tavpick / /\r\ncls\r\n"), std::string::npos);
  EXPECT_EQ(launcher(), launcher_with("", ""));
}

// Keys without a character arrive with ASCII 0 and are told apart by the scan code alone, as the
// arrow, F10 and Alt-X cases are. The name becomes part of the test's name, so it may hold only
// letters and digits.
struct EndingKeyCase {
  const char* name;
  uint8_t ascii;
  uint8_t scan;
};

void PrintTo(const EndingKeyCase& c, std::ostream* os) { *os << c.name; }

class SetupEndingKey : public SetupInstaller, public ::testing::WithParamInterface<EndingKeyCase> {};

// Any key but Enter ends a field with an empty line, and the installer goes
// on to the second field and writes both files all the same.
TEST_P(SetupEndingKey, EndsTheFieldWithAnEmptyLineAndTheInstallerGoesOn) {
  headless::text_at(1000, "typed");
  headless::key_at(1100, GetParam().ascii, GetParam().scan);
  headless::text_at(2000, "Office");
  headless::key_at(2100, key::kEnter, scan::kEnter);
  EXPECT_EQ(run(" /SRC"), 0);
  EXPECT_NE(file("TAVLOOP.TAB").find("\r\n%menuprog%\\tavpick / /Office\r\n"), std::string::npos);
  EXPECT_EQ(launcher(), launcher_with("", "Office"));
}

INSTANTIATE_TEST_SUITE_P(Keys, SetupEndingKey,
                         ::testing::Values(EndingKeyCase{"Esc", key::kEsc, scan::kEsc}, EndingKeyCase{"UpArrow", 0, scan::kUp},
                                           EndingKeyCase{"F10", 0, scan::F(10)}, EndingKeyCase{"AltX", 0, scan::Alt('X')}),
                         [](const ::testing::TestParamInfo<EndingKeyCase>& info) { return std::string(info.param.name); });

TEST_F(SetupInstaller, LauncherIsTheHeldImageWithTheSlotsFilled) {
  type_lines("Acme Corp", "Main Office");
  EXPECT_EQ(run(""), 0);
  std::vector<uint8_t> written = launcher();
  // Stops the test on a wrong size, because the fixed offsets below would otherwise read past the
  // end.
  ASSERT_EQ(written.size(), 3295u);
  EXPECT_EQ(written, launcher_with("Acme Corp", "Main Office"));
  EXPECT_EQ(written[2211], 105);
  EXPECT_EQ(written[2316], 13);
  // The tail is 2 + 50 + 2 + 50 = 104 characters, from byte 2212 up to but not including 2316. The
  // padding is 41 blanks after 9 characters and 39 after 11.
  EXPECT_EQ(std::string(written.begin() + 2212, written.begin() + 2316),
            " /Acme Corp" + std::string(41, ' ') + " /Main Office" + std::string(39, ' '))
      << "the shell's 104-character tail";
}

TEST_F(SetupInstaller, TheFieldRefusesA51stCharacterAndAFullLineFillsItsSlot) {
  // The first and last characters differ from the rest, so a line that is shifted or cut by one
  // shows up.
  std::string full(50, 'a');
  full[0] = 'A';
  full[49] = 'Z';
  // The first text has 51 characters and the second exactly 50. Only the "!" may beep, so a single
  // tone also proves that the 50th character is accepted.
  type_lines(full + "!", full);
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(launcher(), launcher_with(full, full));
  ASSERT_EQ(headless::tones().size(), 1u) << "one error beep for the 51st character";
  EXPECT_EQ(headless::tones()[0].hertz, 300);
}

// With "/" refused, as the host program refuses it, each "/" typed beeps and
// stays out of the line; without, as on DOS, it is taken.
TEST_F(SetupInstaller, TheFieldsRefuseTheCharactersTheyAreToldTo) {
  type_lines("Sales/Marketing", "/A/");
  // run() cannot be used here, since it starts installer(), which refuses no extra characters. The
  // tail is therefore set by hand.
  headless::set_command_tail(" /SRC");
  EXPECT_EQ(headless::run([] { return setup::run_installer(setup::held_pieces(), setup::kLineSeparatorText); }), 0);
  EXPECT_EQ(launcher(), launcher_with("SalesMarketing", "A"));
  EXPECT_NE(file("TAVLOOP.TAB").find("%menuprog%\\tavpick /SalesMarketing /A\r\n"), std::string::npos);
  // One slash in the first line and two in the second.
  EXPECT_EQ(headless::tones().size(), 3u) << "one error beep for each slash";
  headless::reset();
  type_lines("Sales/Marketing", "");
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(launcher(), launcher_with("Sales/Marketing", ""));
}

// On DOS as on the host, the characters a batch line acts on: each beeps
// and stays out of the line.
TEST_F(SetupInstaller, TheFieldsRefuseTheBatchCharacters) {
  // Only the refused character itself is dropped: "Mail > X" keeps the blanks on both sides and
  // becomes "Mail  X" with two, and "100% <a|b>" becomes "100 ab".
  type_lines("Mail > X", "100% <a|b>");
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(launcher(), launcher_with("Mail  X", "100 ab"));
  EXPECT_EQ(headless::tones().size(), 5u) << "one error beep for each of > % < | >";
}

// Covers both sides of each bound: 50 characters pass and 51 do not, code 127 passes and the bytes
// above it do not. "/" is a problem only when it is passed as a refused character, while the batch
// characters are refused with an empty set too.
TEST(SetupHeaderLine, LongerThanItsSlotAControlCharacterOrARefusedOne) {
  struct Case {
    std::string line;
    setup::HeaderProblem problem;
  } cases[] = {{"", setup::HeaderProblem::kNone},
               {std::string(50, 'x'), setup::HeaderProblem::kNone},
               {std::string("Caf\x7F"), setup::HeaderProblem::kNone},
               {std::string(51, 'x'), setup::HeaderProblem::kTooLong},
               {"Tab\there", setup::HeaderProblem::kCharacter},
               {"Caf\xC3\xA9", setup::HeaderProblem::kCharacter},
               {"Sales/Marketing", setup::HeaderProblem::kRefused},
               {"Sales %MENUFILE%", setup::HeaderProblem::kBatchCharacter},
               {"Mail > X", setup::HeaderProblem::kBatchCharacter},
               {"a<b", setup::HeaderProblem::kBatchCharacter},
               {"a|b", setup::HeaderProblem::kBatchCharacter}};
  for (const Case& c : cases) EXPECT_EQ(setup::check_header_line(c.line, setup::kLineSeparatorText), c.problem) << c.line;
  EXPECT_EQ(setup::check_header_line("Sales/Marketing", {}), setup::HeaderProblem::kNone);
  EXPECT_EQ(setup::check_header_line("100%", {}), setup::HeaderProblem::kBatchCharacter) << "on DOS too";
}

TEST_F(SetupInstaller, TwoLaunchersDifferOnlyInTheHeaderSlots) {
  // Each run fills the slot that the other leaves blank, so both slots differ between the two
  // launchers.
  type_lines("First company", "");
  run("");
  std::vector<uint8_t> one = launcher();
  headless::reset();
  type_lines("", "Second office line");
  run("");
  std::vector<uint8_t> two = launcher();
  ASSERT_EQ(one.size(), two.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    bool in_slot = (i >= kSlot1 && i < kSlot1 + kSlotWidth) || (i >= kSlot2 && i < kSlot2 + kSlotWidth);
    if (!in_slot) {
      EXPECT_EQ(one[i], two[i]) << "byte " << i;
    }
  }
  // Guards the loop above, which would also pass if neither run had put its line into the image.
  EXPECT_NE(one, two);
}

TEST_F(SetupInstaller, RunningAgainReplacesBothFiles) {
  // Longer than the 3295 bytes that replace it, so writing over the old file without cutting it
  // off would leave a tail of "o" behind.
  std::ofstream(headless::host_path("C:\\TAVLOOP.COM"), std::ios::binary) << std::string(5000, 'o');
  // Put there under a lower-case name and read back below in capitals, so the new script must be
  // what the capital name leads to.
  std::ofstream(headless::host_path("C:\\tavloop.tab"), std::ios::binary) << std::string(5000, 'o');
  chmod(headless::host_path("C:\\TAVLOOP.COM").c_str(), 0750);
  type_lines("New", "Lines");
  EXPECT_EQ(run(" /SRC"), 0);
  EXPECT_EQ(launcher(), launcher_with("New", "Lines"));
  EXPECT_NE(file("TAVLOOP.TAB").find("%menuprog%\\tavpick /New /Lines\r\n"), std::string::npos);
  // Looks for five "o" in a row, which only the old contents hold; a shorter run could be met in
  // the script's own words.
  EXPECT_EQ(file("TAVLOOP.TAB").find('o' + std::string(4, 'o')), std::string::npos);
  EXPECT_EQ(temp_files(), std::vector<std::string>{});
  struct stat st;
  ASSERT_EQ(stat(headless::host_path("C:\\TAVLOOP.COM").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0750u) << "the new launcher keeps the mode of the old one";
}

uint32_t g_temp_number = 0;
// Gives the numbers 1, 2, 3 and so on in place of the usual ones, so the first temporary name is
// known to be 00000001.$$$ and a link can be put there beforehand.
uint32_t counted_temp_number() { return ++g_temp_number; }

// A link planted at the temporary name the installer tries first leads
// nowhere it writes: the link is left alone and the next name is taken.
TEST_F(SetupInstaller, ALinkAtTheTemporaryNameIsNeverFollowed) {
  std::ofstream(headless::host_path("C:\\victim.txt"), std::ios::binary) << "keep";
  const std::string planted = headless::host_path("C:\\00000001.$$$");
  ASSERT_EQ(symlink(headless::host_path("C:\\victim.txt").c_str(), planted.c_str()), 0);
  // Must be 0 before the run, as the counter is raised before it is returned and the planted name
  // needs the number 1.
  g_temp_number = 0;
  host::set_temp_numbers(counted_temp_number);
  type_lines("Acme", "Office");
  EXPECT_EQ(run(" /SRC"), 0);
  // Taken out again so that later tests do not draw their temporary names from this counter.
  host::set_temp_numbers(nullptr);
  EXPECT_EQ(file("victim.txt"), "keep");
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report on victim.txt.
  EXPECT_EQ(lstat(planted.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_NE(file("TAVLOOP.TAB").find("%menuprog%\\tavpick /Acme /Office\r\n"), std::string::npos);
  EXPECT_EQ(launcher(), launcher_with("Acme", "Office"));
  // The planted link is the one name left, so the installer's own temporary files are gone.
  EXPECT_EQ(temp_files(), std::vector<std::string>{"00000001.$$$"});
}

// Writes fail beyond this size, as on a full disk; SIGXFSZ is ignored so
// that the write fails with a status instead of ending the test.
class FileSizeLimit {
 public:
  // The limit and the signal setting hold for the whole process, so an object of this class should
  // enclose the installer's run and little else.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    saved_signal_ = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, because an ordinary process
    // could not raise it again in the destructor.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal, so there is no moment when the low limit is in force
    // and SIGXFSZ could end the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, saved_signal_);
  }

 private:
  rlimit saved_{};
  sighandler_t saved_signal_;
};

TEST_F(SetupInstaller, AFailedLauncherWriteKeepsTheOldLauncherAndSaysWhy) {
  std::ofstream(headless::host_path("C:\\TAVLOOP.COM"), std::ios::binary) << "old launcher";
  type_lines("Acme", "Office");
  // Answers the "Hit any key" prompt. It is queued well after the last Enter at 2100 ms, so the
  // clock can show that the program waited for it.
  headless::key_at(5000, 'k', scan::LetterKey('k'));
  {
    FileSizeLimit limit(2000);  // room for the script, not for the launcher
    EXPECT_EQ(run(" /SRC"), 1);
  }
  EXPECT_EQ(file("TAVLOOP.COM"), "old launcher");
  EXPECT_NE(file("TAVLOOP.TAB").find("%menuprog%\\tavpick /Acme /Office\r\n"), std::string::npos)
      << "the script written before stays";
  // The unfinished launcher must not stay behind under its temporary name.
  EXPECT_EQ(temp_files(), std::vector<std::string>{});
  // The error comes two rows below the message of the step that failed: row 10 here after row 8,
  // and row 4 in the next test, where the script fails.
  EXPECT_EQ(text_at(8, 2, 22), " Writing TAVLOOP.COM..");
  EXPECT_EQ(text_at(10, 2, 9), "Disk full");
  EXPECT_EQ(text_at(11, 2, 32), "In C:\\: write fault (disk full?)") << "the folder and DOS's reason";
  EXPECT_EQ(text_at(12, 2, 31), "Hit any key to return to system");
  EXPECT_GE(headless::now_ms(), 5000u) << "the program waits for the key";
}

TEST_F(SetupInstaller, AFailedScriptWriteStopsBeforeTheLauncher) {
  headless::set_command_tail(" /SRC");
  type_lines("Acme", "Office");
  headless::key_at(5000, 'k', scan::LetterKey('k'));
  {
    // Too small even for the script, which is written first, so the run must end before the
    // launcher is begun.
    FileSizeLimit limit(100);
    EXPECT_EQ(headless::run(installer), 1);
  }
  EXPECT_FALSE(exists("TAVLOOP.TAB"));
  EXPECT_FALSE(exists("TAVLOOP.COM"));
  EXPECT_EQ(temp_files(), std::vector<std::string>{});
  EXPECT_EQ(text_at(4, 2, 9), "Disk full");
  EXPECT_EQ(text_at(5, 2, 32), "In C:\\: write fault (disk full?)");
  EXPECT_EQ(text_at(6, 2, 31), "Hit any key to return to system");
}

struct StatusCase {
  int16_t status;
  const char* message;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << "status " << c.status; }

class SetupFailureMessage : public ::testing::TestWithParam<StatusCase> {};

// Of the statuses tried, only 29 gives "Disk full"; the other three share one message.
TEST_P(SetupFailureMessage, NamesAFullDiskAndEveryOtherFault) {
  EXPECT_EQ(setup::failure_message(GetParam().status), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Statuses, SetupFailureMessage,
                         ::testing::Values(StatusCase{29, "Disk full"}, StatusCase{5, "Path/File access error"},
                                           StatusCase{3, "Path/File access error"},
                                           StatusCase{19, "Path/File access error"}));

TEST(SetupImagePieces, RefusesPiecesThatDoNotMakeTheWholeImage) {
  setup::HexText hex;
  std::vector<const char*> pieces(std::begin(launcher_image::kPieces), std::end(launcher_image::kPieces));
  // Shows that the untouched pieces are accepted, so that each refusal below comes from the one
  // thing changed.
  EXPECT_TRUE(setup::join_pieces(pieces, hex));
  std::vector<const char*> short_of_one(pieces.begin(), pieces.end() - 1);
  EXPECT_FALSE(setup::join_pieces(short_of_one, hex));
  std::vector<const char*> one_more = pieces;
  // "00" is a valid digit pair, so the piece can be refused only for being one too many.
  one_more.push_back("00");
  EXPECT_FALSE(setup::join_pieces(one_more, hex));
  // not_hex keeps only a pointer into this string, so the string must live and stay unchanged
  // until join_pieces has returned. Its length is not altered, which leaves the wrong digit as the
  // one reason to refuse.
  std::string bad(pieces[0]);
  bad[5] = 'G';
  std::vector<const char*> not_hex = pieces;
  not_hex[0] = bad.c_str();
  EXPECT_FALSE(setup::join_pieces(not_hex, hex));
}

TEST(SetupImagePieces, HeldImageHasItsSlotsOfLettersX) {
  std::vector<uint8_t> image = held_image();
  ASSERT_EQ(image.size(), 3295u);
  EXPECT_EQ(launcher_image::kPieceCount, 206);
  // 205 pieces of 32 digits and one of 30 make 6590 digits, which are the 3295 bytes. Every piece
  // has an even length, so no digit pair is split between two pieces.
  for (int i = 0; i < 205; ++i) EXPECT_EQ(std::string(launcher_image::kPieces[i]).size(), 32u) << i;
  EXPECT_EQ(std::string(launcher_image::kPieces[205]).size(), 30u);
  // Confirms the places that kSlot1 and kSlot2 rely on: launcher_with() would overwrite other
  // bytes if the slots stood elsewhere.
  EXPECT_EQ(std::string(image.begin() + 2212, image.begin() + 2316),
            " /" + std::string(50, 'x') + " /" + std::string(50, 'x'));
}

}  // namespace
