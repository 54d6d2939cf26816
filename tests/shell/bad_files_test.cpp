// Menu files and return-state files that are no such files: a link to a
// device, a FIFO, a file larger than the form allows, a name that leads out
// of the menu folder. Each counts as missing; none may hang the shell.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "menu/returnfile.h"
#include "platform/host/unfinished.h"
#include "scenario.h"
#include "tests/shell/expected.h"
#include "toolkit/keycodes.h"

namespace shell_test {
namespace {

std::string Missing(const std::string& name) { return " " + name + " not found... See your network administrator. "; }

class ShellBadFiles : public ShellScenario {
 protected:
  void SetUp() override {
    ShellScenario::SetUp();
    WriteMenu("MAIN.MNU", Menu({{'A', "Word Processing", "WP"}, {'C', "Sub menu", "SUB.MNU", "[menu]"}}));
  }
  std::string Host(const std::string& dos_name) { return headless::host_path(dos_name); }
  // What takes the place of a file: a link to /dev/zero, a FIFO, or a regular
  // file one byte larger than the reader may take, all in one line.
  void Replace(const std::string& dos_name, const std::string& kind, std::size_t most_bytes) {
    std::filesystem::remove(Host(dos_name));
    if (kind == "link to /dev/zero") {
      ASSERT_EQ(symlink("/dev/zero", Host(dos_name).c_str()), 0);
    } else if (kind == "FIFO") {
      ASSERT_EQ(mkfifo(Host(dos_name).c_str(), 0600), 0);
    } else {
      WriteHost(dos_name, std::string(most_bytes + 1, 'x'));
    }
  }
  std::string Row25(int shot, const std::string& text) {
    return Shot(shot).text(25, Centred(text.size()), static_cast<int>(text.size()));
  }
  // After what the test has typed: row 25 says the menu name is not found,
  // then the top menu's entries show, and Alt-X ends the shell.
  void ExpectNotFoundThenTopMenu(const std::string& name) {
    int message = Snap(1000);
    Wait(6000);
    int after = Snap();
    Key(0, scan::Alt('X'));
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Row25(message, Missing(name)), Missing(name));
    EXPECT_EQ(Shot(after).text(10, 9, 15), "Word Processing") << "the top menu's entries";
  }
};

const char* const kKinds[] = {"link to /dev/zero", "FIFO", "too large"};

TEST_F(ShellBadFiles, ATopMenuThatIsNoRegularFileEndsTheShellAsAMissingOne) {
  for (const char* kind : {"link to /dev/zero", "FIFO"}) {
    SetUp();
    SCOPED_TRACE(kind);
    Replace("C:\\MENUS\\MAIN.MNU", kind, menu::kMenuFileMostBytes);
    int shot = Snap(1000);
    ASSERT_EQ(Run(), host::kUnfinished);
    EXPECT_EQ(Row25(shot, std::string(kMainMenuMissing)), kMainMenuMissing);
    EXPECT_LT(headless::now_ms(), 6500u) << "ends after its 5 seconds";
    EXPECT_EQ(headless::hints(),
              std::vector<std::string>{"MAIN.MNU was looked for in C:\\MENUS (MENUFILE): not a regular file"});
  }
}

// One that is there but larger than a menu file can be is the loader's to
// count as missing: its message, and the top menu's slots empty; why is a
// hint for whoever set the machine up, given once although the loader reads
// the top menu twice (the menu named, then the top menu to fall back on).
TEST_F(ShellBadFiles, ATopMenuLargerThanAMenuFileIsReportedAndLeavesTheMenuEmpty) {
  WriteHost("C:\\MENUS\\MAIN.MNU", std::string(65000, 'x'));
  int message = Snap(1000);
  Wait(6000);
  int after = Snap();
  Key(0, scan::Alt('M'));
  Wait(6000);
  Key(0, scan::Alt('X'));
  ASSERT_EQ(Run(), host::kUnfinished) << "no menu could be shown";
  EXPECT_EQ(Row25(message, Missing("MAIN.MNU")), Missing("MAIN.MNU"));
  EXPECT_EQ(Shot(after).text(10, 9, 30), std::string(30, ' '));
  EXPECT_EQ(headless::hints(),
            std::vector<std::string>{"MAIN.MNU was looked for in C:\\MENUS (MENUFILE): longer than 5712 bytes"})
      << "told once, though Alt-M read it again";
}

TEST_F(ShellBadFiles, ASubMenuThatIsNoMenuFileShowsTheNotFoundMessageAndTheTopMenu) {
  for (const char* kind : kKinds) {
    SetUp();
    SCOPED_TRACE(kind);
    Replace("C:\\MENUS\\SUB.MNU", kind, menu::kMenuFileMostBytes);
    Type("c");
    ExpectNotFoundThenTopMenu("SUB.MNU");
  }
}

// The top menu is no sub-menu: an entry that names it, in any letter case
// and with blanks around it, is taken as one whose file is missing.
TEST_F(ShellBadFiles, ASubMenuEntryNamingTheTopMenuShowsTheNotFoundMessage) {
  for (const std::string name : {"MAIN.MNU", " main.mnu "}) {
    SetUp();
    SCOPED_TRACE(name);
    WriteMenu("MAIN.MNU", Menu({{'A', "Word Processing", "WP"}, {'D', "Home", name, "[menu]"}}));
    Type("d");
    int message = Snap(1000);
    Wait(6000);
    int after = Snap();
    Key(0, scan::Alt('X'));
    ASSERT_EQ(Run(), 0);
    const std::string trimmed = name == "MAIN.MNU" ? name : "main.mnu";
    EXPECT_EQ(Row25(message, Missing(trimmed)), Missing(trimmed));
    EXPECT_EQ(Shot(after).text(10, 9, 15), "Word Processing") << "the top menu's entries";
  }
}

// A menu named by an entry or by the return-state file is a file in the
// menu folder: a name that holds a path is no such name.
TEST_F(ShellBadFiles, AMenuNameThatIsAPathIsNotFound) {
  WriteMenu("OUTSIDE.MNU", Menu({{'A', "Outside", "X"}}, "MAIN.MNU", "Main Menu"));
  std::filesystem::rename(Host("C:\\MENUS\\OUTSIDE.MNU"), Host("C:\\OUTSIDE.MNU"));
  for (const std::string name : {"..\\OUTSIDE.MNU", "C:\\OUTSIDE.MNU", "C:OUTSIDE.MNU", "..\\..\\..\\..\\dev\\zero",
                                 "/dev/zero", "."}) {
    SetUp();
    SCOPED_TRACE(name);
    WriteHost("C:\\TEMP\\$RETURN$.FIL", Scrambled(name) + "\r\n" + Scrambled("Outside") + "\r\n" + Scrambled("C:") +
                                            "\r\n" + Scrambled("\\") + "\r\n");
    ExpectNotFoundThenTopMenu(name);
  }
}

// A device's name opens the device on DOS (CON.MNU waits for the keyboard):
// even with a good menu file of that name in the folder, it is not found.
TEST_F(ShellBadFiles, AMenuNamedLikeADeviceIsNotFound) {
  for (const std::string name : {"CON.MNU", "aux.mnu", "Lpt1.MNU", "CLOCK$.MNU"}) {
    SetUp();
    SCOPED_TRACE(name);
    WriteMenu("MAIN.MNU", Menu({{'A', "Word Processing", "WP"}, {'C', "Device", name, "[menu]"}}));
    WriteMenu(name, Menu({{'A', "Device menu", "X"}}, "MAIN.MNU", "Main Menu"));
    Type("c");
    ExpectNotFoundThenTopMenu(name);
  }
}

TEST_F(ShellBadFiles, AReturnStateFileThatIsNoSuchFileCountsAsNone) {
  for (const char* kind : kKinds) {
    SetUp();
    SCOPED_TRACE(kind);
    Replace("C:\\TEMP\\$RETURN$.FIL", kind, menu::kReturnFileMostBytes);
    int shot = Snap();
    Key(0, scan::Alt('X'));
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Shot(shot).text(8, Centred(11), 11), " Main Menu ") << "the start-up title";
    EXPECT_EQ(Shot(shot).text(10, 9, 15), "Word Processing");
    EXPECT_EQ(Shot(shot).row(25).find("not found"), std::string::npos) << "no message: as without the file";
  }
}

}  // namespace
}  // namespace shell_test
