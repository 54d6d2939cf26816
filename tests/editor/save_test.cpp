// Saving: leaving with changes, another writer, a folder that cannot be
// written, and files byte for byte in the menu file format.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor_fixture.h"
#include "menu/menufile.h"
#include "platform/headless/headless.h"
#include "platform/pc.h"

namespace editor_test {

namespace {

class EditorSaves : public EditorScenario {
 protected:
  void SetUp() override {
    EditorScenario::SetUp();
    WriteMenu("MAIN.MNU", Menu({{'A', "Old", "old", "C:\\"}}));
    before_ = ReadHost("C:\\MENUS\\MAIN.MNU");
  }
  // The text of entry A becomes "New".
  void ChangeEntry() {
    Enter();
    Tab(), Erase(3), Type("New");
    Press(scan::F(2));
  }
  // After a message that takes the next key: out of the editor, the changes dropped.
  void LeaveDiscarding() {
    Wait(3500);
    Esc();
    Type("d");
  }
  std::string before_;
};

struct LeaveCase {
  const char* name;
  char answer;        // to the question on Esc: S, D, or Esc
  bool saved;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class EditorLeaves : public EditorSaves, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(EditorLeaves, WithUnsavedChangesAfterAQuestion) {
  const LeaveCase& c = GetParam();
  ChangeEntry();
  Esc();
  const int asked = Snap();
  Key(static_cast<uint8_t>(c.answer));
  const int after = Snap();
  if (c.answer == key::kEsc) {
    Esc();
    Type("d");
  }
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Message(Shot(asked)), "S: save the changes   D: discard them   Esc: go on editing");
  EXPECT_NE(Shot(asked).row(24).find("There are changes that are not saved"), std::string::npos);
  EXPECT_EQ(ReadMenu("MAIN.MNU").items[0].text.view(), Pad(c.saved ? "New" : "Old", 30));
  if (c.answer == key::kEsc) {
    EXPECT_NE(Shot(after).row(5).find("MAIN.MNU: changes not saved"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorLeaves,
                         ::testing::Values(LeaveCase{"Save", 's', true}, LeaveCase{"Discard", 'd', false},
                                           LeaveCase{"Cancel", static_cast<char>(key::kEsc), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Someone else writes MAIN.MNU while the editor has it open: the editor
// says so before it saves, and overwrites only when told to.
struct TheirsCase {
  const char* name;
  char answer;                // O, R or Esc
  const char* on_disk;        // entry A's text in the file afterwards
  bool still_changed;
  const char* said;           // on row 25 afterwards: "Saved" only after a write
};

void PrintTo(const TheirsCase& c, std::ostream* os) { *os << c.name; }

class EditorMeetsAnotherWriter : public EditorSaves, public ::testing::WithParamInterface<TheirsCase> {};

TEST_P(EditorMeetsAnotherWriter, AndAsksBeforeOverwriting) {
  const TheirsCase& c = GetParam();
  Wait(500);
  Do(now(), [this] { WriteMenu("MAIN.MNU", Menu({{'A', "Theirs", "theirs", "C:\\"}})); });
  ChangeEntry();
  Press(scan::F(2));
  const int asked = Snap();
  Key(static_cast<uint8_t>(c.answer));
  const int after = Snap();
  LeaveDiscarding();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_NE(Shot(asked).row(24).find(" MAIN.MNU was changed by someone else since it was read "), std::string::npos)
      << Shot(asked).row(24);
  EXPECT_EQ(Message(Shot(asked)), "O: overwrite their change   R: read theirs instead   Esc: stop saving");
  EXPECT_EQ(ReadMenu("MAIN.MNU").items[0].text.view(), Pad(c.on_disk, 30));
  EXPECT_EQ(Shot(after).row(5).find("not saved") != std::string::npos, c.still_changed) << Shot(after).row(5);
  EXPECT_EQ(Message(Shot(after)).find(c.said), 0u) << Message(Shot(after));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorMeetsAnotherWriter,
                         ::testing::Values(TheirsCase{"Overwrite", 'o', "New", false, "Saved"},
                                           TheirsCase{"ReadTheirs", 'r', "Theirs", false, "Nothing to save"},
                                           TheirsCase{"Stop", static_cast<char>(key::kEsc), "Theirs", true, "[F1] Help"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Their change may lie anywhere in the file: only in the last entry, or
// only in the parent title at its end. The question comes all the same, and
// Esc leaves their file as they wrote it.
TEST_F(EditorSaves, AChangeOfTheirsAtTheEndOfTheFileIsNoticedToo) {
  struct Case {
    const char* what;
    menu::MenuTable theirs;
  } cases[] = {
      {"the last entry", Menu({{'A', "Old", "old", "C:\\"}, {'Z', "Last", "last", "C:\\"}})},
      {"the parent title", Menu({{'A', "Old", "old", "C:\\"}}, "None", "Their title")},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    WriteMenu("THEIRS.MNU", c.theirs);
    const std::string theirs = ReadHost("C:\\MENUS\\THEIRS.MNU");
    ASSERT_NE(theirs, before_);
    Wait(500);
    Do(now(), [this, &theirs] { WriteHost("C:\\MENUS\\MAIN.MNU", theirs); });
    ChangeEntry();
    Press(scan::F(2));
    const int asked = Snap();
    Esc();
    LeaveDiscarding();
    EXPECT_EQ(RunEditor(), 0);
    EXPECT_NE(Shot(asked).row(24).find(" MAIN.MNU was changed by someone else since it was read "), std::string::npos)
        << Shot(asked).row(24);
    EXPECT_TRUE(ReadHost("C:\\MENUS\\MAIN.MNU") == theirs) << "their file was overwritten";
  }
}

// A save that cannot be written leaves the old file as it was and no
// temporary file behind. Here the temporary name is taken by a folder.
// The write fails as on a full disk: a file size limit, with SIGXFSZ
// ignored so that the write fails with a status instead of ending the test.
TEST_F(EditorSaves, AFileThatCannotBeWrittenStaysAsItWas) {
  ChangeEntry();
  Press(scan::F(2));
  const int failed = Snap();
  LeaveDiscarding();
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 100;
  const sighandler_t saved_signal = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const int code = RunEditor();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, saved_signal);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Message(Shot(failed)).rfind("Cannot write MAIN.MNU (", 0), 0u) << Message(Shot(failed));
  EXPECT_NE(Message(Shot(failed)).find("): the file is as it was"), std::string::npos);
  EXPECT_EQ(ReadHost("C:\\MENUS\\MAIN.MNU"), before_);
  for (const auto& entry : std::filesystem::directory_iterator(headless::host_path("C:\\MENUS")))
    EXPECT_NE(entry.path().extension(), ".$$$") << entry.path() << " left behind";
}

// A folder in which nobody may create a file, even the administrator: the
// message, and nothing written into it.
TEST_F(EditorSaves, AFolderThatCannotBeWritten) {
  if (!std::filesystem::is_directory("/sys/kernel")) GTEST_SKIP() << "no read-only folder on this machine";
  headless::map_drive('S', "/sys/kernel");
  headless::set_command_tail(" S:\\");
  Type("y");          // a new top menu
  Press(scan::kIns);
  Tab(), Type("Date"), Tab(), Tab(), Tab(), Tab(), Type("date");
  Press(scan::F(2));
  Press(scan::F(2));
  const int failed = Snap();
  LeaveDiscarding();
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Message(Shot(failed)).rfind("Cannot write MAIN.MNU (", 0), 0u) << Message(Shot(failed));
  EXPECT_FALSE(std::filesystem::exists("/sys/kernel/MAIN.MNU"));
  EXPECT_FALSE(std::filesystem::exists("/sys/kernel/MAIN.$$$"));
}

// A menu file as the format defines it, from its clear text: 26 entries
// of eight fields at their full widths (30, 50, 20, 30, 1, 1, 50, 10, blank
// padded), then the parent name and title at their own lengths; every line
// scrambled on its own (XOR the key, restarted on every line, XOR 80h) and
// ended by CR LF.
struct GoldenEntry {
  char letter;
  const char *text, *description, *location, *command, *pause, *prompt, *parameter_prompt, *password;
};

std::string Scrambled(std::string line, std::string_view key) {
  for (std::size_t i = 0; i < line.size(); ++i)
    line[i] = static_cast<char>(static_cast<unsigned char>(line[i]) ^ static_cast<unsigned char>(key[i % key.size()]) ^ 0x80);
  return line;
}

std::string GoldenMenuFile(const std::vector<GoldenEntry>& entries, std::string_view parent_name,
                           std::string_view parent_title) {
  core::Text key, error;
  EXPECT_TRUE(menu::ScrambleKey(key, error));
  const std::size_t widths[] = {30, 50, 20, 30, 1, 1, 50, 10};
  std::string file;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    GoldenEntry blank{letter, "", "", "", "", "", "", "", ""};
    const GoldenEntry* e = &blank;
    for (const GoldenEntry& given : entries)
      if (given.letter == letter) e = &given;
    const char* fields[] = {e->text, e->description, e->location, e->command,
                            e->pause, e->prompt, e->parameter_prompt, e->password};
    for (int f = 0; f < 8; ++f) {
      std::string field = fields[f];
      field.resize(widths[f], ' ');
      file += Scrambled(field, key.view()) + "\r\n";
    }
  }
  file += Scrambled(std::string(parent_name), key.view()) + "\r\n";
  file += Scrambled(std::string(parent_title), key.view()) + "\r\n";
  return file;
}

// The files the editor writes for a small menu set, byte for byte: a
// program entry with every field, a sub-menu entry, and the sub-menu with
// its link back to the top menu. A flag that is off is left blank.
TEST_F(EditorSaves, FilesAreByteForByteTheMenuFileFormat) {
  EXPECT_EQ(pc::make_dir("C:\\NEW", pc::Access::Shared), pc::kOk);
  headless::set_command_tail(" C:\\NEW");
  Type("y");
  Press(scan::kIns);
  Tab(), Type("Word Processing"), Tab(), Type("Letters and reports"), Tab(), Type("F:"), Tab(), Type("\\APPS\\WP"),
      Tab(), Type("WP"), Tab(), Type("Y"), Tab(), Type("Y"), Tab(), Type("Document name"), Tab(), Type("SECRET");
  Press(scan::F(2));
  Type("c");
  Press(scan::kIns);
  Type("M"), Tab(), Type("Tools"), Tab(), Type("Small programs"), Tab(), Type("TOOLS.MNU");
  Press(scan::F(2));
  Enter();
  Press(scan::kIns);
  Tab(), Type("Disk Space"), Tab(), Tab(), Type("C:"), Tab(), Type("\\"), Tab(), Type("df -h"), Tab(), Type("Y");
  Press(scan::F(2));
  Esc();
  Esc();
  Type("s");
  EXPECT_EQ(RunEditor(), 0);

  EXPECT_EQ(ReadHost("C:\\NEW\\MAIN.MNU"),
            GoldenMenuFile({{'A', "Word Processing", "Letters and reports", "F:\\APPS\\WP", "WP", "Y", "Y",
                             "Document name", "SECRET"},
                            {'C', "Tools", "Small programs", "[menu]", "TOOLS.MNU", "", "", "", ""}},
                           "None", ""));
  EXPECT_EQ(ReadHost("C:\\NEW\\TOOLS.MNU"),
            GoldenMenuFile({{'A', "Disk Space", "", "C:\\", "df -h", "Y", "", "", ""}}, "MAIN.MNU", "Main Menu"));
}

}  // namespace

}  // namespace editor_test
