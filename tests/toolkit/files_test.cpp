// File and drive helpers, and the line reader and writer.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "fixture.h"
#include "toolkit/files.h"

namespace {

using toolkit_test::Machine;

// Checks the file, drive and line helpers on a headless machine whose drive C: is a directory of
// the host. Tests work from both sides: put, get and exists touch the host file directly, while
// the tk calls name the same file by its DOS path, so a helper is not judged by its own output.
// lines_of joins the two for the reader tests. The round-trip test is where the writer and the
// reader meet on one file. SetUp in the base class resets the machine before each test.
class ToolkitFiles : public Machine {
 protected:
  static std::string host(const std::string& name) { return headless::host_root() + "/" + name; }
  // Binary mode keeps CR and LF bytes as given. The temporary stream closes at the end of the
  // statement, so the file is complete before a tk call opens it.
  static void put(const std::string& name, const std::string& bytes) {
    std::ofstream(host(name), std::ios::binary) << bytes;
  }
  static std::string get(const std::string& name) {
    std::ifstream in(host(name), std::ios::binary);
    std::stringstream all;
    // A file that cannot be opened adds nothing here, so get gives an empty string for a missing
    // file as for an empty one.
    all << in.rdbuf();
    return all.str();
  }
  static bool exists(const std::string& name) { return access(host(name).c_str(), F_OK) == 0; }

  // Every line the reader gives for a file of these bytes.
  static std::vector<std::string> lines_of(const std::string& bytes) {
    // Each call overwrites the same file, so a test may call this in a loop.
    put("LINES.TXT", bytes);
    tk::LineReader reader;
    EXPECT_EQ(reader.open("C:\\LINES.TXT"), 0);
    std::vector<std::string> lines;
    core::Text line;
    while (reader.read_line(line)) lines.emplace_back(line.view());
    EXPECT_TRUE(reader.at_end());
    return lines;
  }
};

TEST_F(ToolkitFiles, DeleteFileStatuses) {
  put("GONE.TXT", "x");
  // Starts at -1 so that a 0 below must have been stored by the call.
  int16_t status = -1;
  tk::DeleteFile("C:\\GONE.TXT", status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(exists("GONE.TXT"));

  tk::DeleteFile("C:\\GONE.TXT", status);
  EXPECT_EQ(status, 2) << "a missing file";
  tk::DeleteFile("", status);
  EXPECT_EQ(status, 2) << "an empty name";
  tk::DeleteFile("C:\\NODIR\\X.TXT", status);
  EXPECT_EQ(status, 3) << "a missing directory";
}

TEST_F(ToolkitFiles, DeleteFileUsesTheFirst79Characters) {
  const std::string name(76, 'n');  // "C:\" and 76 characters make 79
  put(name, "x");
  // Both the cut name and the full one exist. The path handed over has 84 characters, and only the
  // file named by its first 79 may go.
  put(name + "EXTRA", "keep");
  int16_t status = -1;
  tk::DeleteFile("C:\\" + name + "EXTRA", status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(exists(name));
  EXPECT_TRUE(exists(name + "EXTRA"));

  put("NUL.TXT", "x");
  // The explicit length 15 covers 10 characters of path, the code 0 and "tail"; without it the
  // string would stop at the code 0.
  tk::DeleteFile(std::string("C:\\NUL.TXT\0tail", 15), status);
  EXPECT_EQ(status, 0) << "the name ends at a code 0";
  EXPECT_FALSE(exists("NUL.TXT"));
}

TEST_F(ToolkitFiles, CurrentDriveAndDirectory) {
  EXPECT_EQ(tk::CurrentDrive().view(), "C");
  struct Case {
    std::string drive, dir;
  };
  // Only the first letter counts, in either case. An empty name means the current drive, and a
  // drive that does not exist gives an empty text instead of the root.
  const Case at_root[] = {{"C:", "\\"}, {"c", "\\"}, {"C:\\DOS", "\\"}, {"", "\\"}, {"Q:", ""}};
  for (const Case& c : at_root) EXPECT_EQ(tk::CurrentDir(c.drive).view(), c.dir) << c.drive;

  // Made in mixed case and entered in upper case below, so the directory reported must have its
  // own spelling, not the typed one.
  mkdir(host("Menus").c_str(), 0755);
  mkdir(host("Menus/Sub").c_str(), 0755);
  tk::ChangeDir("C:\\MENUS\\SUB");
  EXPECT_EQ(tk::CurrentDir("C").view(), "\\Menus\\Sub");
  EXPECT_EQ(tk::CurrentDir("").view(), "\\Menus\\Sub");
  tk::ChangeDir("C:\\NOWHERE");
  EXPECT_EQ(tk::CurrentDir("C").view(), "\\Menus\\Sub") << "a missing directory changes nothing";
}

TEST_F(ToolkitFiles, SelectDrive) {
  std::string other = headless::host_root() + "/other";
  mkdir(other.c_str(), 0755);
  headless::map_drive('D', other);

  tk::SelectDrive("");
  EXPECT_EQ(tk::CurrentDrive().view(), "C");
  tk::SelectDrive("q:");
  EXPECT_EQ(tk::CurrentDrive().view(), "C") << "a drive that does not exist";
  // '@' is code 64, one below 'A', so counting the letters from A = 1 gives it 0.
  tk::SelectDrive("@");
  EXPECT_EQ(tk::CurrentDrive().view(), "C") << "no drive number";
  tk::SelectDrive("d:");
  EXPECT_EQ(tk::CurrentDrive().view(), "D");
  // An empty drive name now refers to D:, which starts at its root.
  EXPECT_EQ(tk::CurrentDir("").view(), "\\");
  tk::SelectDrive("C:\\DOS");
  EXPECT_EQ(tk::CurrentDrive().view(), "C");
}

// The classes are bits that can be added together. The position counts from 1, and 0 means no
// match.
struct ClassCase {
  std::string text;
  int16_t classes;
  int16_t position;
};

TEST_F(ToolkitFiles, FindClassGivesTheFirstMatch) {
  // In "--42ab" class 1 first matches the a at 5, while 3 = 1 + 2 also takes digits and stops at
  // the 4 at position 3. The literals split after \xC8 and \x7F keep the letter that follows out
  // of the hex escape.
  const ClassCase cases[] = {
      {"Plain ASCII text!", 16, 0},
      {"ab\xC8" "cd", 16, 3},
      {"no-blank_here x", 32, 14},
      {"abc\x7F" "d\x01", 8, 4},
      {"abc\td", 8, 4},
      {"--42ab", 3, 3},
      {"--42ab", 1, 5},
      {"abc", 4, 0},
      {"a{b", 4, 2},
      {"", 63, 0},
      {"x", 0, 0},
      {"\xFF", 16, 1},
  };
  for (const ClassCase& c : cases) {
    int16_t position = -1;
    tk::FindClass(c.text, c.classes, position);
    EXPECT_EQ(position, c.position) << "[" << c.text << "] classes " << c.classes;
  }
}

// Every named status reads as its name; one without a name as its number.
TEST_F(ToolkitFiles, StatusTextsAndTheWhereAndWhyOfAFailedWrite) {
  struct Case {
    int16_t status;
    const char* text;
  } cases[] = {
      {pc::kFileNotFound, "file not found"},     {pc::kPathNotFound, "path not found"},
      {pc::kAccessDenied, "access denied"},      {pc::kWriteProtected, "write-protected"},
      {pc::kWriteFault, "write fault (disk full?)"}, {pc::kGeneralFailure, "general failure"},
      {87, "DOS error 87"},                      {1, "DOS error 1"},
  };
  for (const Case& c : cases) {
    // The "(" must survive, which shows that the status text is appended.
    core::Text text("(");
    tk::AppendStatusText(c.status, text);
    EXPECT_EQ(text.view(), std::string("(") + c.text) << c.status;
  }
  // Here the old content must go: the detail replaces the text instead of adding to it.
  core::Text detail("stale");
  tk::WriteFailureDetail("D:\\TEMP\\", pc::kAccessDenied, detail);
  EXPECT_EQ(detail.view(), "In D:\\TEMP\\: access denied");
}

TEST_F(ToolkitFiles, CommandTailAsTyped) {
  struct Case {
    std::string typed, tail;
  };
  // Leading blanks and letter case stay as typed, and the tail ends at the first CR: " a\rb" gives
  // " a".
  const Case cases[] = {{"  /Abc", "  /Abc"}, {"", ""}, {" /x\r", " /x"}, {" a\rb", " a"}};
  for (const Case& c : cases) {
    headless::set_command_tail(c.typed);
    EXPECT_EQ(tk::CommandTail().view(), c.tail);
  }
}

TEST_F(ToolkitFiles, WriterEndsEveryLineWithCrLf) {
  tk::LineWriter writer;
  ASSERT_EQ(writer.create("C:\\OUT.BAT", pc::Access::Private), 0);
  EXPECT_EQ(writer.write_line("@ECHO OFF"), 0);
  EXPECT_EQ(writer.write_line(""), 0);
  EXPECT_EQ(writer.write_line("CD \\"), 0);
  EXPECT_EQ(writer.close(), 0);
  EXPECT_EQ(get("OUT.BAT"), "@ECHO OFF\r\n\r\nCD \\\r\n") << "no end-of-file character";
  struct stat st {};
  ASSERT_EQ(stat(host("OUT.BAT").c_str(), &st), 0);
  // Mask 077 picks the permission bits of the group and of others.
  EXPECT_EQ(st.st_mode & 077, 0u) << "a private file is the user's alone";
}

TEST_F(ToolkitFiles, WriterTakesLongLinesWhole) {
  const std::string long_line(600, 'L');
  {
    tk::LineWriter writer;
    ASSERT_EQ(writer.create("C:\\LONG.TXT", pc::Access::Shared), 0);
    EXPECT_EQ(writer.write_line(long_line), 0);
    // 254 and 255 lie at the length where the reader cuts a line; the writer must lose nothing
    // there, nor at 600.
    EXPECT_EQ(writer.write_line(std::string(254, 'm')), 0);
    EXPECT_EQ(writer.write_line(std::string(255, 'n')), 0);
  }  // closed on leaving the scope
  EXPECT_EQ(get("LONG.TXT"), long_line + "\r\n" + std::string(254, 'm') + "\r\n" + std::string(255, 'n') + "\r\n");
}

TEST_F(ToolkitFiles, WriterReportsTheFirstError) {
  tk::LineWriter writer;
  int16_t created = writer.create("C:\\NODIR\\OUT.BAT", pc::Access::Shared);
  EXPECT_EQ(created, 3);
  // Any nonzero status will do for this write, but close must still give the 3 of the failed
  // create.
  EXPECT_NE(writer.write_line("x"), 0);
  EXPECT_EQ(writer.close(), created);
}

TEST_F(ToolkitFiles, ReaderEndsLinesAtCrOrLf) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  };
  // A CR and the LF right after it are one line end; an LF followed by a CR is two. In "x\r\r\ny"
  // the first CR ends x, the second CR with its LF ends an empty line, and y is left. The last row
  // shows that neither code 26 nor code 0 ends the text.
  const Case cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"last line without end", "one\r\ntwo", {"one", "two"}},
      {"lone LF and lone CR", "a\nb\rc", {"a", "b", "c"}},
      {"CR CR LF", "x\r\r\ny", {"x", "", "y"}},
      {"LF CR", "x\n\ry", {"x", "", "y"}},
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"empty file", "", {}},
      {"bytes kept", std::string("\x1A\0\xFF\t", 4) + "\r\n", {std::string("\x1A\0\xFF\t", 4)}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_of(c.bytes), c.lines) << c.name;
}

TEST_F(ToolkitFiles, ReaderKeepsTheFirst255BytesOfALongLine) {
  std::string first(300, 'a');
  // A repeating alphabet instead of a single letter, so that keeping the wrong 255 bytes would
  // show.
  for (int i = 0; i < 300; ++i) first[i] = static_cast<char>('a' + i % 26);
  std::vector<std::string> lines = lines_of(first + "\r\nnext\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], first.substr(0, 255));
  // The 45 bytes beyond 255 are dropped; they must not come back as a line of their own.
  EXPECT_EQ(lines[1], "next");
}

TEST_F(ToolkitFiles, ReaderJoinsCrLfAcrossItsBuffer) {
  // A CR as the last byte of one buffer load, its LF the first of the next.
  for (std::size_t before : {510u, 511u, 512u, 1023u}) {
    // With 511 bytes before it the CR is byte 512 and the LF byte 513, and with 1023 they are
    // bytes 1024 and 1025, so the pair straddles a multiple of 512. 510 and 512 keep the pair on
    // one side.
    std::string bytes(before, 'b');
    bytes += "\r\nafter\r\n";
    std::vector<std::string> lines = lines_of(bytes);
    ASSERT_EQ(lines.size(), 2u) << before;
    EXPECT_EQ(lines[0], std::string(before > 255 ? 255 : before, 'b')) << before;
    EXPECT_EQ(lines[1], "after") << before;
  }
}

TEST_F(ToolkitFiles, ReaderAtEndAndRoundTrip) {
  // The empty line and the one of 255 characters are the limits of what the reader gives back
  // whole.
  const std::vector<std::string> written = {"MAIN", "", "  indented  ", std::string(255, 'z'), "last"};
  {
    tk::LineWriter writer;
    ASSERT_EQ(writer.create("C:\\STATE.FIL", pc::Access::Private), 0);
    for (const std::string& line : written) ASSERT_EQ(writer.write_line(line), 0);
    ASSERT_EQ(writer.close(), 0);
  }
  tk::LineReader reader;
  // The path in lower case must open the file created in upper case.
  ASSERT_EQ(reader.open("c:\\state.fil"), 0);
  core::Text line;
  for (const std::string& expected : written) {
    EXPECT_FALSE(reader.at_end());
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line.view(), expected);
  }
  // The end shows right after the last line, before a read has failed.
  EXPECT_TRUE(reader.at_end());
  EXPECT_FALSE(reader.read_line(line));
  // The failed read empties the text, which still held "last".
  EXPECT_EQ(line.view(), "");
}

TEST_F(ToolkitFiles, ReaderOfAMissingFile) {
  tk::LineReader reader;
  EXPECT_EQ(reader.open("C:\\MISSING.MNU"), 2);
  core::Text line;
  // A reader whose open failed can still be asked: it gives no line and counts as at its end.
  EXPECT_FALSE(reader.read_line(line));
  EXPECT_TRUE(reader.at_end());
}

}  // namespace
