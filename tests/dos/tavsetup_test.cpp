// TAVSETUP.EXE in DOSBox: its two screens cell by cell against the
// installer's tables (in DOSBox-X too), the header lines typed in, /SRC, and the TAVLOOP.COM
// and TAVLOOP.TAB it writes against those the host installer writes for
// the same keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "setup/flow.h"
#include "tavloop_hex.h"
#include "tests/dos/dos_machine.h"
#include "tests/dos/emulators.h"
#include "tests/setup/expected.h"

namespace dos_test {
namespace {

using namespace setup_test;

// Runs the installer inside an emulated DOS machine and compares what it shows and writes with
// expected tables and with the same installer run on the host. A test first queues the two header
// lines for both machines, then starts the DOS run, then the host run where files are compared,
// and only afterwards reads snapshots and files. Expected screens are built as 80 x 25 character
// and attribute pairs, and a comparison yields the list of differing cells, so an empty list means
// a match.
constexpr uint8_t kNormal = 0x07;  // the cleared screen

// The cells a screen of the installer should hold: blanks in the normal
// attribute, and these texts and fields.
class ExpectedScreen {
 public:
  // 80 columns x 25 rows x 2 bytes gives 4000; the character sits at the even offset and its
  // attribute right after it.
  ExpectedScreen() : cells_(4000, '\0') {
    for (size_t i = 0; i < cells_.size(); i += 2) {
      cells_[i] = ' ';
      cells_[i + 1] = static_cast<char>(kNormal);
    }
    put({kTitle});
    // Centres the line on 1-based columns: a text of 40 characters would start at 41 - 20 = 21 and
    // end at 60.
    put({kCopyrightRow, 41 - static_cast<int>(kCopyright.size()) / 2, kCopyright, kCopyrightAttr});
  }
  // Later calls overwrite earlier cells. Nothing is clipped, so the text must fit its row; a
  // longer one would run on into the next.
  ExpectedScreen& put(const Placed& p) {
    for (size_t i = 0; i < p.text.size(); ++i) set(p.row, p.col + static_cast<int>(i), p.text[i], p.attr);
    return *this;
  }
  // Fills the whole width in the field's attribute: short text is padded with blanks and long text
  // is cut. An empty text therefore still checks the colour of an empty field.
  ExpectedScreen& field(const Field& f, std::string_view text) {
    for (int i = 0; i < f.width; ++i)
      set(f.row, f.col + i, i < static_cast<int>(text.size()) ? text[i] : ' ', f.attr);
    return *this;
  }
  // Every cell that differs, as "row,column".
  std::vector<std::string> differences(const Snapshot& shot) const {
    std::vector<std::string> rows_cols;
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) {
        const size_t at = (r * 80 + c) * 2;
        // Both sides are compared as unsigned bytes, because a plain char may be signed and codes
        // above 0x7F would then never match.
        if (shot.character(r, c) != static_cast<uint8_t>(cells_[at]) ||
            shot.attribute(r, c) != static_cast<uint8_t>(cells_[at + 1]))
          rows_cols.push_back(std::to_string(r + 1) + "," + std::to_string(c + 1));
      }
    return rows_cols;
  }

 private:
  // Takes 1-based positions, unlike the 0-based ones of the snapshot: row 1, column 55 becomes
  // offset 108, and row 25, column 80 becomes 3998.
  void set(int row, int col, char ch, uint8_t attr) {
    const size_t at = ((row - 1) * 80 + col - 1) * 2;
    cells_[at] = ch;
    cells_[at + 1] = static_cast<char>(attr);
  }
  std::string cells_;
};

class DosTavsetup : public ::testing::Test {
 protected:
  void SetUp() override {
    dos_.install_harness();
    dos_.copy_in(DOS_BUILD "/TAVSETUP.EXE", "TAVSETUP.EXE");
    headless::reset();
  }

  // Both header lines, each ended by Enter, on both machines.
  void TypeLines(const std::string& line1, const std::string& line2, bool snapshots = false) {
    // Taken before any typing, so it shows the first field empty; the second snapshot follows the
    // first Enter and shows that line accepted.
    if (snapshots) first_ = input_.snap();
    input_.type(line1).key(keys::kEnter);
    if (snapshots) second_ = input_.snap();
    input_.type(line2).key(keys::kEnter);
    // The host gets the same keys at rising times, so each Enter comes after the text it ends.
    headless::text_at(1000, line1);
    headless::key_at(1100, keys::kEnter.ascii, keys::kEnter.scan);
    headless::text_at(2000, line2);
    headless::key_at(2100, keys::kEnter.ascii, keys::kEnter.scan);
  }
  void RunDos(const std::string& tail, const DosboxSettings& settings = {}) {
    // The errorlevel test must directly follow the installer, before another program can set its
    // own exit code. It is true for 1 and above, so RC.TXT is written only on failure.
    ASSERT_TRUE(dos_.run({dos_.feed(input_), "C:\\SCRDUMP.COM C:\\BEFORE.BIN", "C:\\TAVSETUP.EXE" + tail,
                          "if errorlevel 1 echo nonzero> C:\\RC.TXT", "C:\\SCRDUMP.COM"},
                         settings))
        << name_of(settings.emulator) << " did not end by itself:\n"
        << dos_.log();
    EXPECT_EQ(dos_.read("RC.TXT"), "") << "exit code not 0";
    ExpectMachineAsBefore(dos_);
  }
  static int RunHost(const std::string& tail) {
    headless::set_command_tail(tail);
    return headless::run(
        [] { return setup::run_installer(std::span<const char* const>(launcher_image::kPieces)); });
  }
  // A file that cannot be opened reads as an empty string, so callers need a separate check that
  // it exists or has the right size.
  static std::string HostFile(const std::string& name) {
    std::ifstream in(headless::host_path("C:\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in C:\ of the DOS machine.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dos_.host(""))) names.insert(entry.path().filename().string());
    return names;
  }
  static bool HostHas(const std::string& name) { return std::filesystem::exists(headless::host_path("C:\\" + name)); }

  DosMachine dos_;
  InputScript input_;
  int first_ = -1, second_ = -1;
};

class DosTavsetupScreens : public DosTavsetup, public ::testing::WithParamInterface<EmulatorCase> {};

TEST_P(DosTavsetupScreens, BothScreensCellByCell) {
  TypeLines("Acme Corp", "Main Office", true);
  ASSERT_NO_FATAL_FAILURE(RunDos(" /SRC", GetParam().settings));

  const Snapshot first = dos_.snap(first_);
  EXPECT_EQ(ExpectedScreen().put(kFirstPrompt).field(kFirstField, "").differences(first),
            std::vector<std::string>{});
  EXPECT_EQ(first.cursor(), std::make_pair(kFirstField.row - 1, kFirstField.col - 1));
  EXPECT_FALSE(first.cursor_hidden()) << "the cursor waits in the field";
  const Snapshot second = dos_.snap(second_);
  EXPECT_EQ(ExpectedScreen()
                .put(kFirstPrompt)
                .field(kFirstField, "Acme Corp")
                .put(kSecondPrompt)
                .field(kSecondField, "")
                .differences(second),
            std::vector<std::string>{});
  EXPECT_EQ(second.cursor(), std::make_pair(kSecondField.row - 1, kSecondField.col - 1));

  // No prompt is put here, so a prompt left over from the input screens would show up as differing
  // cells.
  const Snapshot written = dos_.snapshot_file("FINAL.BIN");
  EXPECT_EQ(ExpectedScreen()
                .put(kCreatingScript)
                .put(kScriptDone)
                .put(kReadingImage)
                .put(kWritingImage)
                .put(kImageDone)
                .differences(written),
            std::vector<std::string>{});
  EXPECT_EQ(written.cursor(), std::make_pair(kEndCursorRow - 1, kEndCursorCol - 1));
}

INSTANTIATE_TEST_SUITE_P(Emulators, DosTavsetupScreens, ::testing::Values(kDosbox, kDosboxX), EmulatorCaseName);

TEST_F(DosTavsetup, WritesTheHostInstallersFilesForTheLinesTyped) {
  struct Case {
    std::string tail, line1, line2;
    bool script;
  } cases[] = {
      {" /SRC", "Acme Corp", " Main Office ", true},
      {" /src", std::string(50, 'W'), "", true},
      {"", "Sales/Accounts", "Building 4", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tail '" + c.tail + "', lines '" + c.line1 + "' and '" + c.line2 + "'");
    // Every case needs a fresh start: without a new script its keys would be added to those of the
    // case before, and an old TAVLOOP.TAB would spoil the case without /SRC.
    SetUp();
    input_ = InputScript();
    dos_.remove("TAVLOOP.TAB");
    TypeLines(c.line1, c.line2);
    ASSERT_NO_FATAL_FAILURE(RunDos(c.tail));
    ASSERT_EQ(RunHost(c.tail), 0);
    ASSERT_EQ(dos_.exists("TAVLOOP.TAB"), c.script);
    ASSERT_EQ(HostHas("TAVLOOP.TAB"), c.script);
    if (c.script) {
      EXPECT_EQ(dos_.read("TAVLOOP.TAB"), HostFile("TAVLOOP.TAB"));
      // The two installers could agree and both be wrong, so the script is also checked against
      // separately built text.
      EXPECT_EQ(dos_.read("TAVLOOP.TAB"), ScriptText(c.line1, c.line2));
    }
    const std::string launcher = dos_.read("TAVLOOP.COM");
    // The fixed size also rules out two missing files comparing as equal.
    EXPECT_EQ(launcher.size(), 3295u);
    EXPECT_TRUE(launcher == HostFile("TAVLOOP.COM")) << "TAVLOOP.COM differs from the host installer's";
  }
}

TEST_F(DosTavsetup, RunningAgainReplacesBothFilesAndLeavesNoTemporaryOnes) {
  // The old files hold 5000 bytes, more than the 3295 of the new launcher, so overwriting without
  // truncating would leave a tail of 'o'.
  dos_.write("TAVLOOP.COM", std::string(5000, 'o'));
  dos_.write("TAVLOOP.TAB", std::string(5000, 'o'));
  const std::set<std::string> before = Names();
  TypeLines("New", "Lines");
  ASSERT_NO_FATAL_FAILURE(RunDos(" /SRC"));
  ASSERT_EQ(RunHost(" /SRC"), 0);
  EXPECT_EQ(dos_.read("TAVLOOP.TAB"), ScriptText("New", "Lines"));
  EXPECT_TRUE(dos_.read("TAVLOOP.COM") == HostFile("TAVLOOP.COM"));
  for (const std::string& name : Names()) {
    // The length check comes first because size() - 4 would wrap around for shorter names.
    const bool harness_output = name.size() > 4 && (name.substr(name.size() - 4) == ".BIN" || name.substr(name.size() - 4) == ".TXT");
    EXPECT_TRUE(before.count(name) == 1 || harness_output) << name << " left behind";
  }
}

// Run in a folder that cannot be written (a CD-ROM drive), the installer
// says why after its message: the folder and DOS's reason.
TEST_F(DosTavsetup, AFolderThatCannotBeWrittenIsNamedWithTheReason) {
  const fs::path read_only = dos_.root() / "cdrom";
  fs::create_directories(read_only);
  fs::copy_file(DOS_BUILD "/TAVSETUP.EXE", read_only / "TAVSETUP.EXE");
  TypeLines("Acme", "Office");
  input_.until(12, 2, "Hit any key to return to system");
  const int shown = input_.snap();
  input_.key(keys::of('k'));
  DosboxSettings settings;
  settings.extra_mounts = {"mount d \"" + read_only.string() + "\" -t cdrom"};
  // Started directly instead of through RunDos, which expects exit code 0; D: is made current so
  // that the installer works in the read-only folder.
  ASSERT_TRUE(dos_.run({dos_.feed(input_), "D:", "TAVSETUP.EXE", "C:"}, settings)) << dos_.log();
  const Snapshot screen = dos_.snap(shown);
  EXPECT_EQ(screen.row(9), " Path/File access error");
  EXPECT_EQ(screen.row(10), " In D:\\: access denied") << "not 'file not found': the drive cannot be written";
  EXPECT_FALSE(fs::exists(read_only / "TAVLOOP.COM"));
}

}  // namespace
}  // namespace dos_test
