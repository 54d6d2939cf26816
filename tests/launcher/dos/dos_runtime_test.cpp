// The image's 8086 run time on DOS (DOSBox), one operation at a time: each
// test writes its own texts and step list into a copy of the built image
// (the run time executes whatever list the image holds) and reads back the
// screen, standard output, files and the exit code.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/dos/dos_machine.h"
#include "launcher/steps.h"

namespace {

using dos_test::DosMachine;
using dos_test::Snapshot;
namespace fs = std::filesystem;

// A launcher image whose step texts and step list are replaced; the start-up,
// the run time and the data block stay as built.
class StepImage {
 public:
  explicit StepImage(std::string image) : image_(std::move(image)) {
    image_.replace(kTextsOffset, kStepsOffset - kTextsOffset, kStepsOffset - kTextsOffset, '\0');
    image_.replace(kStepsOffset, kStepsEnd - kStepsOffset, kStepsEnd - kStepsOffset, '\0');
  }
  const std::string& bytes() const { return image_; }

  // A zero-terminated text; its load address.
  uint16_t text(std::string_view chars) {
    const uint16_t address = place_text(chars);
    put_text_byte(0);
    return address;
  }
  // An argument text: count (including the CR), characters, CR, zero; the
  // address of its count byte.
  uint16_t argument(std::string_view chars) {
    const uint16_t address = static_cast<uint16_t>(launcher::kLoadBase + texts_);
    put_text_byte(static_cast<uint8_t>(chars.size() + 1));
    place_text(chars);
    put_text_byte('\r');
    put_text_byte(0);
    return address;
  }

  void clear() { op(launcher::kClear); }
  void cursor(std::string_view at) { op(launcher::kCursor, text(at)); }
  void write(std::string_view chars) { op(launcher::kWrite, text(chars)); }
  void write_expanded(std::string_view chars) { op(launcher::kWriteExpand, text(chars)); }
  // The step that follows runs only when a file matches the expanded name.
  void if_exist(std::string_view name) { op(launcher::kIfExist, text(name)); }
  void interpreter(std::string_view chars) { op(launcher::kInterpreter, argument(chars) + 1); }
  void run(std::string_view name, std::string_view arguments) {
    const uint16_t name_address = text(name);
    const uint16_t arguments_address = argument(arguments);
    op(launcher::kRun, name_address);
    put_step_word(arguments_address);
  }
  void pause(uint16_t prompt) { op(launcher::kPause, prompt); }
  void end(uint8_t code) {
    put_step_byte(launcher::kEnd);
    put_step_byte(code);
  }

 private:
  static constexpr size_t kTextsOffset = 1916, kStepsOffset = 2565, kStepsEnd = 3036;

  void op(uint8_t code) { put_step_byte(code); }
  void op(uint8_t code, uint16_t operand) {
    put_step_byte(code);
    put_step_word(operand);
  }
  uint16_t place_text(std::string_view chars) {
    const uint16_t address = static_cast<uint16_t>(launcher::kLoadBase + texts_);
    for (char ch : chars) put_text_byte(static_cast<uint8_t>(ch));
    return address;
  }
  void put_text_byte(uint8_t b) {
    ASSERT_LT(texts_, kStepsOffset) << "step texts overflow";
    image_[texts_++] = static_cast<char>(b);
  }
  void put_step_byte(uint8_t b) {
    ASSERT_LT(steps_, kStepsEnd) << "step list overflows";
    image_[steps_++] = static_cast<char>(b);
  }
  void put_step_word(uint16_t w) {
    put_step_byte(w & 0xFF);
    put_step_byte(w >> 8);
  }

  std::string image_;
  size_t texts_ = kTextsOffset;
  size_t steps_ = kStepsOffset;
};

class RunTime : public ::testing::Test {
 protected:
  void SetUp() override {
    dos_.copy_in(TAVLOOP_IMAGE, "TAVLOOP.COM");
    dos_.install_harness();
    for (const char* program : {"TAVPICK", "KEY", "EXITWITH", "PAINT", "CHILD", "ENVRUN"})
      dos_.copy_in(std::string(DOS_PROGRAMS "/") + program + ".COM", std::string(program) + ".COM");
    steps_.emplace(dos_.read("TAVLOOP.COM"));
  }
  StepImage& steps() { return *steps_; }

  // Runs the image with this command line after these settings and then
  // these autoexec lines. The exit code is told by files C:\RC<k>.TXT that
  // are not empty for each k of 0, 1, 7, 8, 255 up to the code (DOSBox
  // creates a redirection's file even when the IF is false).
  void run_image(const std::vector<std::string>& settings, const std::string& command_line = "",
                 const std::vector<std::string>& before = {}) {
    dos_.write("TAVLOOP.COM", steps_->bytes());
    std::vector<std::string> lines = {"set COMSPEC=Z:\\COMMAND.COM"};
    for (const std::string& s : settings) lines.push_back("set " + s);
    lines.insert(lines.end(), before.begin(), before.end());
    lines.push_back("C:\\TAVLOOP.COM" + command_line + " > C:\\STDOUT.TXT");
    for (const char* code : {"0", "1", "7", "8", "255"})
      lines.push_back(std::string("if errorlevel ") + code + " echo reached> C:\\RC" + code + ".TXT");
    lines.push_back("C:\\SCRDUMP.COM");
    ASSERT_TRUE(dos_.run(lines)) << "DOSBox did not end by itself";
  }
  Snapshot screen() const { return Snapshot(dos_.read("FINAL.BIN")); }
  std::string exit_code() const {
    std::string code;
    for (const char* k : {"0", "1", "7", "8", "255"})
      if (!dos_.read(std::string("RC") + k + ".TXT").empty()) code = k;
    return code;
  }

  DosMachine dos_;
  std::optional<StepImage> steps_;
};

TEST_F(RunTime, ExpandsReferences) {
  StepImage& s = steps();
  s.clear();
  s.cursor("0 0");
  struct Case { std::string_view tmpl, expected; };
  const std::string long_value(200, 'L');
  const Case cases[] = {
      {"[%%]", "[%]"},
      {"[%menutemp%\\$$menu$$.bat]", "[C:\\TEMP\\$$menu$$.bat]"},  // small letters find MENUTEMP
      {"[%UNSET%\\$$menu$$.bat]", "[\\$$menu$$.bat]"},            // not set: nothing
      {"[%A-b]", "[alpha-b]"},                                    // another character ends the name
      {"[%a%b]", "[alphab]"},                                     // the closing "%" is dropped
      {"[%$x_1%]", "[dollar]"},                                   // "$" and "_" belong to names
      {"[%0]", "[C:\\TAVLOOP.COM]"},                              // the program path after the environment
      {"[%1|%2|%3|%4]", "[one|two|three|]"},                      // blanks, commas and tabs separate
  };
  for (const Case& c : cases) s.write_expanded(std::string(c.tmpl) + "\r\n");
  s.run("C:\\EXITWITH", " 42");
  s.write_expanded("[%?]\r\n");
  s.interpreter("/C REM");  // the interpreter leaves the exit code as it was
  s.write_expanded("[%?]\r\n");
  s.write_expanded("%LONG%%LONG%");  // 400 characters, cut to 255
  s.end(0);
  ASSERT_NO_FATAL_FAILURE(run_image(
      {"MENUTEMP=C:\\TEMP", "A=alpha", "$X_1=dollar", "LONG=" + long_value}, " one,two\tthree"));

  const Snapshot shown = screen();
  int row = 0;
  for (const Case& c : cases) EXPECT_EQ(shown.row(row++), c.expected) << c.tmpl;
  EXPECT_EQ(shown.row(row++), "[42]");
  EXPECT_EQ(shown.row(row++), "[42]");
  for (int full = 0; full < 3; ++full) EXPECT_EQ(shown.row(row++), std::string(80, 'L'));
  EXPECT_EQ(shown.row(row++), std::string(255 - 240, 'L'));
  EXPECT_EQ(exit_code(), "0");
}

TEST_F(RunTime, WritesAtTheCursorWrappingAndScrolling) {
  StepImage& s = steps();
  s.clear();
  s.cursor(" 2   5");            // blanks before each number are skipped
  s.write("A\b\bB");             // backspace moves left
  s.cursor("3 0");
  s.write("\bX");                // but not past column 0
  s.cursor("4 78");
  s.write("abcd");               // past column 79 to the next row
  s.cursor("5 10");
  s.write("\rY");                // CR to column 0
  s.cursor("24 0");
  s.write("last\nnext\aZ");      // LF on the last row scrolls; the bell leaves the cursor
  s.end(0);
  ASSERT_NO_FATAL_FAILURE(run_image({}));

  const Snapshot shown = screen();
  EXPECT_EQ(shown.row(0), "");
  EXPECT_EQ(shown.row(1), "    BA");
  EXPECT_EQ(shown.row(2), "X");
  EXPECT_EQ(shown.row(3), std::string(78, ' ') + "ab");
  EXPECT_EQ(shown.row(4), "Yd");
  EXPECT_EQ(shown.row(23), "last");
  EXPECT_EQ(shown.row(24), "    nextZ");
  EXPECT_TRUE(shown.attributes_are(7));
}

TEST_F(RunTime, FindsProgramsAsDosDoes) {
  dos_.make_folder("BIN");
  dos_.make_folder("SUB");
  dos_.copy_in(DOS_PROGRAMS "/TAVPICK.COM", "BIN\\TOOL.COM");  // logs its command tail
  dos_.write("BIN\\TOOL.BAT", "@echo off\r\necho bat> C:\\BAT.TXT\r\n");
  dos_.write("BIN\\ONLYBAT.BAT", "@echo off\r\necho %1> C:\\ARG.TXT\r\n");
  dos_.copy_in(DOS_PROGRAMS "/TAVPICK.COM", "TOOL2.COM");
  dos_.copy_in(DOS_PROGRAMS "/TAVPICK.COM", "BIN\\PICK.EXE");
  dos_.write("BIN\\PICK.BAT", "@echo off\r\necho bat> C:\\BAT.TXT\r\n");
  StepImage& s = steps();
  s.run("C:\\BIN\\TOOL.BAT", " 1");      // the extension is replaced: .COM first
  s.run("TOOL", " 2");                   // no "\": searched along PATH
  s.run("SUB\\..\\BIN\\TOOL", " 3");     // from the current directory, ".." goes up
  s.run("\\NOWHERE\\TOOL", " 4");        // a "\" in the name: no PATH search
  s.run("C:\\BIN\\ONLYBAT", " five");    // a batch runs through the interpreter
  s.run("NOSUCH", " 6");
  s.run("c:TOOL2", " 7");                // the drive is taken over
  s.run("TOOL.XYZ", " 8");               // along PATH the name goes up to its "."
  s.run("C:\\TOOL2.ABC", " 9");          // a "." among the last five characters starts the extension
  s.run("C:\\BIN\\PICK", " 10");          // without a .COM, the .EXE comes before the .BAT
  s.end(0);
  ASSERT_NO_FATAL_FAILURE(run_image({"PATH=C:\\NOWHERE\\;;C:\\BIN"}));

  // A program started directly gets the count without the CR.
  EXPECT_EQ(dos_test::command_tails(dos_.read("TAILS.LOG")), (std::vector<std::string>{" 1", " 2", " 3", " 7", " 8", " 9", " 10"}));
  EXPECT_FALSE(dos_.exists("BAT.TXT"));
  EXPECT_EQ(dos_.read("ARG.TXT"), "five\r\n");
  EXPECT_EQ(dos_.read("STDOUT.TXT"), "Bad command or file name\r\nBad command or file name\r\n");
  EXPECT_EQ(exit_code(), "0");
}

TEST_F(RunTime, PausesWithItsOwnPromptWhenGivenNone) {
  StepImage& s = steps();
  s.run("C:\\KEY", " K");
  s.pause(0);
  s.end(0);
  ASSERT_NO_FATAL_FAILURE(run_image({}));
  EXPECT_EQ(dos_.read("STDOUT.TXT"), "Strike any key when ready...\r\n");
}

TEST_F(RunTime, EndsWithItsCodeOr255OffTheEnd) {
  struct Case { bool with_end; std::string expected; };
  for (const Case& c : {Case{true, "7"}, Case{false, "255"}}) {
    SCOPED_TRACE(c.expected);
    steps_.emplace(dos_.read("TAVLOOP.COM"));
    steps().clear();
    steps().cursor("0 0");
    steps().write("ran\r\n");
    if (c.with_end) steps().end(7);
    ASSERT_NO_FATAL_FAILURE(run_image({}));
    EXPECT_EQ(exit_code(), c.expected);
    EXPECT_EQ(screen().row(0).substr(0, 3), "ran");
    for (const char* k : {"0", "1", "7", "8", "255"}) fs::remove(dos_.host(std::string("RC") + k + ".TXT"));
  }
}

// A screen painted "#" in attribute 4Eh before the launcher starts shows which
// cells the run time writes, blanks and scrolls.
TEST_F(RunTime, ClearScreenBlanksEveryCellAndLeavesTheCursor) {
  StepImage& s = steps();
  s.cursor("5 9");
  s.clear();
  s.write("Q");
  s.end(0);
  ASSERT_NO_FATAL_FAILURE(run_image({}, "", {"C:\\PAINT.COM"}));
  const Snapshot shown = screen();
  for (int r = 0; r < 25; ++r) EXPECT_EQ(shown.row(r), r == 5 ? std::string(9, ' ') + "Q" : "") << "row " << r;
  EXPECT_TRUE(shown.attributes_are(7));
  EXPECT_EQ(shown.cursor(), std::make_pair(5, 10));
}

TEST_F(RunTime, WrapOnTheLastRowScrollsInABlankRowOfTheOutputAttribute) {
  StepImage& s = steps();
  s.cursor("24 78");
  s.write("abc");
  s.end(0);
  ASSERT_NO_FATAL_FAILURE(run_image({}, "", {"C:\\PAINT.COM"}));
  const Snapshot shown = screen();
  for (int r = 0; r < 23; ++r) {
    EXPECT_EQ(shown.row(r), std::string(80, '#')) << "row " << r;
    EXPECT_EQ(shown.attribute(r, 0), 0x4E) << "row " << r;
  }
  EXPECT_EQ(shown.row(23), std::string(78, '#') + "ab");
  EXPECT_EQ(shown.attribute(23, 77), 0x4E);
  EXPECT_EQ(shown.attribute(23, 78), 7);
  EXPECT_EQ(shown.attribute(23, 79), 7);
  EXPECT_EQ(shown.row(24), "c");
  for (int c = 0; c < 80; ++c) EXPECT_EQ(shown.attribute(24, c), 7) << "column " << c;
  EXPECT_EQ(shown.cursor(), std::make_pair(24, 1));
}

// A search for the first entry with no special attributes: files match, in
// any letter case and through wildcards; directories do not.
TEST_F(RunTime, FileExistsFindsFilesNotDirectories) {
  dos_.make_folder("BIN");
  dos_.copy_in(DOS_PROGRAMS "/PAINT.COM", "BIN\\TOOL.COM");
  struct Case { std::string_view name; bool found; };
  const Case cases[] = {
      {"C:\\BIN\\TOOL.COM", true}, {"c:\\bin\\tool.com", true},  {"C:\\BIN\\T*.C?M", true},
      {"C:\\BIN", false},           {"C:\\BIN\\*.EXE", false}, {"C:\\BIN\\NONE.COM", false},
  };
  StepImage& s = steps();
  s.clear();
  s.cursor("0 0");
  for (const Case& c : cases) {
    s.if_exist(c.name);
    s.write("found");
    s.write("\r\n");
  }
  s.end(0);
  ASSERT_NO_FATAL_FAILURE(run_image({}));
  const Snapshot shown = screen();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(shown.row(static_cast<int>(i)), cases[i].found ? "found" : "") << cases[i].name;
}

TEST_F(RunTime, ParameterZeroIsDos2xBeforeDos3) {
  struct Case { std::string version; std::string expected; };
  for (const Case& c : {Case{"2 11", "[DOS2X]"}, Case{"3 0", "[C:\\TAVLOOP.COM]"}}) {
    SCOPED_TRACE(c.version);
    steps_.emplace(dos_.read("TAVLOOP.COM"));
    steps().clear();
    steps().cursor("0 0");
    steps().write_expanded("[%0]");
    steps().end(0);
    ASSERT_NO_FATAL_FAILURE(run_image({}, "", {"ver set " + c.version}));
    EXPECT_EQ(screen().row(0), c.expected);
  }
}

TEST_F(RunTime, ExitCodeExpandsAsADecimalNumber) {
  const std::string_view codes[] = {"0", "9", "100", "255"};
  StepImage& s = steps();
  s.clear();
  s.cursor("0 0");
  for (std::string_view code : codes) {
    s.run("C:\\EXITWITH", " " + std::string(code));
    s.write_expanded("[%?]\r\n");
  }
  s.end(0);
  ASSERT_NO_FATAL_FAILURE(run_image({}));
  const Snapshot shown = screen();
  for (size_t i = 0; i < std::size(codes); ++i)
    EXPECT_EQ(shown.row(static_cast<int>(i)), "[" + std::string(codes[i]) + "]");
}

// Look-up in an environment that SET cannot make (ENVRUN.COM starts the
// launcher with it): an entry matches only on the capitalised name exactly,
// followed by "="; leading control characters of a value are skipped, and a
// value of nothing else counts as not found.
TEST_F(RunTime, VariablesMatchTheirExactNameAndSkipLeadingControlCharacters) {
  StepImage& s = steps();
  s.clear();
  s.cursor("0 0");
  s.write_expanded("[%menutemp%]\r\n[%CTL%]\r\n[%BLANK%]\r\n[%0]\r\n");
  s.end(8);
  dos_.write("TAVLOOP.COM", s.bytes());
  ASSERT_TRUE(dos_.run({"C:\\ENVRUN.COM", "if errorlevel 8 echo reached> C:\\RC8.TXT", "C:\\SCRDUMP.COM"}));
  const Snapshot shown = screen();
  EXPECT_EQ(shown.row(0), "[C:\\TEMP]");
  EXPECT_EQ(shown.row(1), "[val]");
  EXPECT_EQ(shown.row(2), "[]");
  EXPECT_EQ(shown.row(3), "[C:\\TAVLOOP.COM]");
  EXPECT_EQ(exit_code(), "8");
}

// What the stand-in child recorded: each run's count byte, its text up to the
// CR, and the drive, name and extension of its two default control blocks.
struct ChildRun {
  unsigned count;
  std::string text, fcb1, fcb2;
  bool operator==(const ChildRun&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ChildRun& r) {
  return out << r.count << " [" << r.text << "] [" << r.fcb1 << "] [" << r.fcb2 << "]";
}
std::vector<ChildRun> child_runs(const std::string& log) {
  std::vector<ChildRun> runs;
  for (size_t at = 0; at < log.size();) {
    const size_t cr = log.find('\r', at + 1);
    if (cr == std::string::npos || cr + 25 > log.size()) {
      ADD_FAILURE() << "CHILD.LOG is cut short";
      break;
    }
    runs.push_back({static_cast<uint8_t>(log[at]), log.substr(at + 1, cr - at - 1), log.substr(cr + 1, 12),
                    log.substr(cr + 13, 12)});
    at = cr + 25;
  }
  return runs;
}

// A drive letter selects its drive and puts the name after that drive's
// current directory; ".." goes up a folder and stops at the root.
TEST_F(RunTime, RunProgramTakesOverTheDriveAndItsDirectory) {
  dos_.make_folder("DDRIVE\\SUB");
  dos_.copy_in(DOS_PROGRAMS "/CHILD.COM", "DDRIVE\\SUB\\TOOL.COM");
  dos_.write("DDRIVE\\SUB\\MARK.TXT", "x");
  dos_.copy_in(DOS_PROGRAMS "/CHILD.COM", "TOOL2.COM");
  StepImage& s = steps();
  s.clear();
  s.cursor("0 0");
  s.run("d:TOOL", " d");
  s.if_exist("MARK.TXT");  // D: is now the current drive, in \SUB
  s.write("D:\\SUB is current");
  s.run("C:\\..\\..\\TOOL2", " root");
  s.run("c:NOSUCH\\..\\TOOL2", " up");
  s.end(0);
  ASSERT_NO_FATAL_FAILURE(run_image(
      {}, "", {"mount d \"" + dos_.host("DDRIVE").string() + "\"", "d:", "cd \\SUB", "c:"}));
  const std::vector<ChildRun> runs = child_runs(dos_.read("CHILD.LOG"));
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, " d");
  EXPECT_EQ(runs[1].text, " root");
  EXPECT_EQ(runs[2].text, " up");
  EXPECT_EQ(screen().row(0), "D:\\SUB is current");
  EXPECT_EQ(dos_.read("STDOUT.TXT"), "");
}

// Every child gets a copy of the launcher's environment and the first two
// words of its argument text parsed into its two default control blocks; a
// program started directly gets the count without the CR, the interpreter
// the count with it, and a batch runs as "/C " + path + " " + its arguments.
TEST_F(RunTime, ChildrenGetTheirTextControlBlocksAndEnvironment) {
  dos_.make_folder("BIN");
  dos_.write("BIN\\JOB.BAT", "rem\r\n");
  StepImage& s = steps();
  s.run("C:\\CHILD", " ONE.TXT,C:TWO.DAT");
  s.interpreter("THREE FOUR.X");
  s.run("C:\\BIN\\JOB", " five");
  s.end(0);
  ASSERT_NO_FATAL_FAILURE(run_image({"COMSPEC=C:\\CHILD.COM", "MARK=here"}));
  const std::vector<ChildRun> runs = child_runs(dos_.read("CHILD.LOG"));
  ASSERT_EQ(runs.size(), 3u);
  using namespace std::string_literals;
  EXPECT_EQ(runs[0], (ChildRun{18, " ONE.TXT,C:TWO.DAT", "\0ONE     TXT"s, "\3TWO     DAT"s}));
  EXPECT_EQ(runs[1], (ChildRun{13, "THREE FOUR.X", "\0THREE      "s, "\0FOUR    X  "s}));
  EXPECT_EQ(runs[2].text, "/C C:\\BIN\\JOB.BAT  five");
  EXPECT_EQ(runs[2].count, runs[2].text.size() + 1);
  const std::string environment = dos_.read("ENV.BIN");
  EXPECT_NE(environment.find("MARK=here\0"s), std::string::npos);
  EXPECT_NE(environment.find("COMSPEC=C:\\CHILD.COM\0"s), std::string::npos);
}

}  // namespace
