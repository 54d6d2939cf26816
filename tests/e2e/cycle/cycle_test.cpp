// The whole system on this host: the installer writes TAVLOOP.COM, tavloop
// plays it in a private tmux server, the real shell runs, real programs run
// from its launch batches through tavcmd, and the cycle comes back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <vector>

#include "tests/e2e/cycle/installation.h"
#include "tests/e2e/cycle/rows.h"
#include "tests/support/pacing.h"
#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using cycle::column_of;
using cycle::row;
using e2e::kWaitMs;

constexpr char kStrike[] = "Strike a key to return to the menu...";
constexpr char kLoadingMenu[] = "Loading menu...";

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Names in a folder, upper-cased (DOS names match in any case), sorted.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored))
    names.push_back(upper(entry.path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A control sequence that clears the screen or moves the cursor.
const std::regex kClearOrMove("\x1b\\[[0-9;]*[HJf]|\x1b" "c");

class E2ECycle : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(install.ok());
    std::string report;
    ASSERT_TRUE(cycle::furnish(install, report)) << report;
  }

  void start(const cycle::LauncherSettings& settings = {}, int rows = 25) {
    title_row = rows == 24 ? 7 : 8;
    ASSERT_TRUE(pane.start(cycle::launcher_command(install, settings), "tmux-256color", 80, rows));
  }
  bool shows(const std::string& text) { return pane.wait_for(text, kWaitMs); }
  std::string title() { return row(pane.screen(), title_row); }
  std::string log() { return cycle::read_text(install.host("pane.log")); }

  // The shell is up on the top menu.
  void reach_main_menu() {
    ASSERT_TRUE(shows("A. Tools")) << pane.screen();
    EXPECT_NE(title().find("Main Menu"), std::string::npos) << pane.screen();
  }
  // A opens the sub-menu; its title is the text of the entry that opened it.
  void open_tools() {
    e2e::press(pane, "A");
    ASSERT_TRUE(shows("A. Show a File")) << pane.screen();
    EXPECT_EQ(column_of(pane.screen(), title_row, "Tools"), cycle::centred_column("Tools")) << pane.screen();
  }
  // A in the sub-menu asks for the file to show; the program pauses after it.
  void show_probe_file() {
    e2e::press(pane, "A");
    ASSERT_TRUE(shows("File to show")) << pane.screen();
    e2e::type_into(pane, "probe.txt");
    e2e::press(pane, "Enter");
    ASSERT_TRUE(shows(kStrike)) << pane.screen();
    EXPECT_NE(pane.screen().find(cycle::kProbeText), std::string::npos) << pane.screen();
  }
  // Alt-X leaves the shell; the launcher says so on rows 1 and 2 and ends with 0.
  void leave_with_alt_x() {
    e2e::press(pane, "M-x");
    ASSERT_TRUE(shows("CYCLE-EXIT=")) << pane.screen();
    std::string screen = pane.screen();
    EXPECT_EQ(row(screen, 1), "Type TAVLOOP to return to the menu.") << screen;
    EXPECT_EQ(row(screen, 2), "Returning to DOS...") << screen;
    EXPECT_NE(screen.find("CYCLE-EXIT=0"), std::string::npos) << screen;
  }

  test_support::Installation install{cycle::layout()};
  e2e::TmuxPane pane{"cycle-2"};
  int title_row = 8;  // the pane row of the menu title: screen row 8, one up on 24 rows
};

TEST_F(E2ECycle, InstallerWritesTheLauncherAndTheShellShowsItsHeaderLines) {
  fs::remove(install.host("TAVLOOP.COM"));
  cycle::InstallerRun installer = cycle::type_into_installer(install);
  ASSERT_TRUE(installer.finished) << installer.screen;
  EXPECT_EQ(fs::file_size(install.host("TAVLOOP.COM")), 3295u);
  EXPECT_FALSE(fs::exists(install.host("TAVLOOP.TAB"))) << "written without /SRC";
  // The second screen: the title at column 55 and only the image writer's
  // three messages, at column 2.
  EXPECT_EQ(column_of(installer.screen, 1, " TAVSETUP  Version 1.24.1"), 55) << installer.screen;
  EXPECT_EQ(row(installer.screen, 2), "");
  EXPECT_EQ(row(installer.screen, 6), "  Reading TAVLOOP data...") << installer.screen;
  EXPECT_EQ(row(installer.screen, 8), "  Writing TAVLOOP.COM...") << installer.screen;
  EXPECT_EQ(row(installer.screen, 10), "  Done.") << installer.screen;

  start();
  reach_main_menu();
  std::string screen = pane.screen();
  EXPECT_EQ(column_of(screen, 3, cycle::kHeader1), cycle::centred_column(cycle::kHeader1)) << screen;
  EXPECT_EQ(column_of(screen, 4, cycle::kHeader2), cycle::centred_column(cycle::kHeader2)) << screen;
  leave_with_alt_x();
}

// The installer ends with the cursor at row 14, column 1, so what runs next
// writes there and the second screen, copyright line included, stays.
TEST_F(E2ECycle, InstallerLeavesTheCursorOnRow14ForWhatFollows) {
  cycle::InstallerRun installer = cycle::type_into_installer(install, "NEXT-OUTPUT");
  ASSERT_TRUE(installer.finished) << installer.screen;
  EXPECT_EQ(column_of(installer.screen, 1, " TAVSETUP  Version 1.24.1"), 55) << installer.screen;
  EXPECT_EQ(row(installer.screen, 14), "NEXT-OUTPUT") << installer.screen;
  EXPECT_NE(row(installer.screen, 25).find("Copyright"), std::string::npos) << installer.screen;
}

TEST_F(E2ECycle, ProgramWithParameterAndPauseComesBackToTheSameSubMenu) {
  start();
  reach_main_menu();
  open_tools();
  show_probe_file();
  EXPECT_TRUE(holds(names_in(install.host("TEMP")), "$PAUSE$.FIL"));

  e2e::press(pane, "Space");
  ASSERT_TRUE(shows("A. Show a File")) << pane.screen();
  EXPECT_NE(title().find("Tools"), std::string::npos) << pane.screen();
  EXPECT_FALSE(holds(names_in(install.host("TEMP")), "$PAUSE$.FIL")) << "the marker outlived the pause";

  // After the key the launcher clears the screen before "Loading menu...".
  std::string written = log();
  std::size_t strike = written.find(kStrike);
  ASSERT_NE(strike, std::string::npos);
  std::size_t loading = written.find(kLoadingMenu, strike);
  ASSERT_NE(loading, std::string::npos);
  std::string between = written.substr(strike, loading - strike);
  EXPECT_TRUE(between.find("\x1b[2J") != std::string::npos || between.find("\x1b[J") != std::string::npos);

  e2e::press(pane, "Escape");
  ASSERT_TRUE(shows("A. Tools")) << pane.screen();
  EXPECT_NE(title().find("Main Menu"), std::string::npos) << pane.screen();
  leave_with_alt_x();
  EXPECT_EQ(names_in(install.host("TEMP")), std::vector<std::string>{}) << "hand-off files were left behind";
}

// The pause ends on one key, also on a lone Esc (the first byte of longer
// key codes, so it must not wait for more) and on an arrow key's several
// bytes; the same sub-menu comes back and takes keys.
class PauseKey : public E2ECycle, public ::testing::WithParamInterface<const char*> {};

TEST_P(PauseKey, ReturnsToTheSameSubMenu) {
  start();
  reach_main_menu();
  open_tools();
  show_probe_file();
  e2e::press(pane, GetParam());
  ASSERT_TRUE(shows("A. Show a File")) << pane.screen();
  e2e::press(pane, "Down");  // the shell takes keys again, and nothing else moved it
  ASSERT_TRUE(shows("Touches batch-ran")) << pane.screen();
  std::string screen = pane.screen();
  EXPECT_NE(title().find("Tools"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("File to show"), std::string::npos) << screen;
  leave_with_alt_x();
}

INSTANTIATE_TEST_SUITE_P(E2ECycle, PauseKey, ::testing::Values("Space", "Up", "Escape"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// On a terminal of exactly 24 rows the whole cycle works: the menu stands
// one row up, the program's output and the pause read as on 25 rows, and
// the launcher's closing lines are its first two rows.
TEST_F(E2ECycle, WholeCycleWorksOnATerminalOf24Rows) {
  start({}, 24);
  reach_main_menu();
  open_tools();
  show_probe_file();
  e2e::press(pane, "Space");
  ASSERT_TRUE(shows("A. Show a File")) << pane.screen();
  EXPECT_NE(title().find("Tools"), std::string::npos) << pane.screen();
  leave_with_alt_x();
}

TEST_F(E2ECycle, ProgramWithoutPauseWritesLoadingMenuBelowItsOutput) {
  start();
  reach_main_menu();
  e2e::press(pane, "B");
  // The shell's repaint covers it at once, so the pane's log shows the
  // order: the program's output, then "Loading menu..." on the next line,
  // with nothing cleared or moved in between.
  const std::string output = std::string(cycle::kProbeText) + "\r\n";
  std::string written;
  std::size_t at = std::string::npos;
  std::size_t loading = std::string::npos;
  ASSERT_TRUE(e2e::wait_until([&] {
    written = log();
    at = written.rfind(output);
    loading = at == std::string::npos ? at : written.find(kLoadingMenu, at);
    return loading != std::string::npos;
  })) << "no output and \"Loading menu...\" after it:\n" << pane.screen();
  // The menu is back without a key.
  ASSERT_TRUE(e2e::wait_until([&] {
    std::string screen = pane.screen();
    return screen.find("Loading Quick Look") == std::string::npos && screen.find("A. Tools") != std::string::npos;
  })) << pane.screen();
  EXPECT_NE(title().find("Main Menu"), std::string::npos) << pane.screen();
  std::string between = written.substr(at + output.size(), loading - at - output.size());
  EXPECT_FALSE(std::regex_search(between, kClearOrMove)) << "cleared or moved before \"Loading menu...\"";
  leave_with_alt_x();
}

TEST_F(E2ECycle, StaleHandOffFilesAreDeletedSoTheShellOpensTheTopMenu) {
  // An earlier shell run that chose an entry in the sub-menu and was never
  // followed by its launcher leaves a launch batch and a return state that
  // names the sub-menu.
  {
    e2e::TmuxPane earlier("cycle-3");
    ASSERT_TRUE(earlier.start(cycle::shell_command(install)));
    ASSERT_TRUE(earlier.wait_for("A. Tools", kWaitMs)) << earlier.screen();
    e2e::press(earlier, "A");
    ASSERT_TRUE(earlier.wait_for("B. Leave a Mark", kWaitMs)) << earlier.screen();
    e2e::press(earlier, "B");
    ASSERT_TRUE(earlier.wait_for("SHELL-EXIT=0", kWaitMs)) << earlier.screen();
  }
  std::vector<std::string> stale = names_in(install.host("TEMP"));
  ASSERT_TRUE(holds(stale, "$$MENU$$.BAT") && holds(stale, "$RETURN$.FIL"));

  start();
  reach_main_menu();
  EXPECT_EQ(names_in(install.host("TEMP")), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(install.host("DATA/batch-ran"))) << "the stale launch batch was run";
  leave_with_alt_x();
}

// With MENUTEMP unset the launcher makes a folder of this session's own in
// the private folder; the shell hands off there and it goes at the end.
TEST_F(E2ECycle, UnsetMenutempUsesOneSessionFolderForLauncherAndShell) {
  std::string runtime = install.host("run");
  fs::create_directory(runtime);
  ::chmod(runtime.c_str(), 0700);
  cycle::LauncherSettings settings;
  settings.menutemp.reset();
  settings.runtime_dir = runtime;
  start(settings);
  reach_main_menu();
  std::string folder = runtime + "/tavlo";
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0) << "the private folder was not made";
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::vector<std::string> sessions = names_in(folder);
  ASSERT_EQ(sessions.size(), 1u) << "no session folder of its own";
  std::string session = folder + "/" + sessions[0];
  ASSERT_EQ(::stat(session.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  open_tools();
  show_probe_file();
  EXPECT_TRUE(holds(names_in(session), "$PAUSE$.FIL")) << "the shell wrote its hand-off files elsewhere";
  EXPECT_EQ(names_in(install.host("TEMP")), std::vector<std::string>{});
  // The shell finds its return state in the same folder: the sub-menu again.
  e2e::press(pane, "Space");
  ASSERT_TRUE(shows("A. Show a File")) << pane.screen();
  EXPECT_NE(title().find("Tools"), std::string::npos) << pane.screen();
  leave_with_alt_x();
  EXPECT_EQ(names_in(folder), std::vector<std::string>{}) << "the session folder stayed";
}

TEST_F(E2ECycle, AltCHandsTheHeaderLinesToTheEditorAndComesBackToTheSameMenu) {
  cycle::put_editor_stand_in(install);
  start();
  reach_main_menu();
  open_tools();
  e2e::press(pane, "M-c");
  ASSERT_TRUE(e2e::wait_until([&] { return fs::exists(install.host("editor-saw")); })) << pane.screen();
  ASSERT_TRUE(shows("A. Show a File")) << pane.screen();
  EXPECT_NE(title().find("Tools"), std::string::npos) << pane.screen();

  // Its command tail is " /" + line 1 + " /" + line 2; a host program gets
  // the tail's words.
  EXPECT_EQ(cycle::read_text(install.host("editor-words")),
            "/" + std::string(cycle::kHeader1) + " /" + std::string(cycle::kHeader2));
  // It runs from a launch batch of four lines that names it through %menutemp%.
  EXPECT_EQ(cycle::read_text(install.host("editor-batch")),
            "echo off\r\ncls\r\necho Loading Configuration Program...\r\n%menutemp%\\TAVEDIT /" +
                std::string(cycle::kHeader1) + " /" + std::string(cycle::kHeader2) + "\r\n");
  std::string saw = upper(cycle::read_text(install.host("editor-saw")));
  EXPECT_NE(saw.find("$RETURN$.FIL"), std::string::npos) << "started without the return state in place: " << saw;
  EXPECT_EQ(saw.find("$PAUSE$.FIL"), std::string::npos) << saw;
  leave_with_alt_x();
  EXPECT_EQ(names_in(install.host("TEMP")), std::vector<std::string>{"TAVEDIT.EXE"});
}

// The real editor: it opens the sub-menu that was on screen, an entry's
// text changed and saved there shows in the shell right after it.
TEST_F(E2ECycle, AltCEditsTheMenuOnScreenAndTheShellShowsTheChange) {
  cycle::put_editor(install);
  start();
  reach_main_menu();
  open_tools();
  e2e::press(pane, "M-c");
  ASSERT_TRUE(shows("TAVEDIT: TOOLS.MNU")) << pane.screen();
  EXPECT_NE(pane.screen().find(cycle::kHeader1), std::string::npos) << pane.screen();
  e2e::press(pane, "Enter");
  ASSERT_TRUE(shows("[ Entry A ]")) << pane.screen();
  e2e::press(pane, "Tab");
  for (std::size_t i = 0; i < std::string("Show a File").size(); ++i) e2e::press(pane, "BSpace");
  e2e::type_into(pane, "Read a File");
  e2e::press(pane, "F2");
  ASSERT_TRUE(shows("TOOLS.MNU: changes not saved")) << pane.screen();
  e2e::press(pane, "F2");
  ASSERT_TRUE(shows("TAVEDIT: TOOLS.MNU")) << pane.screen();
  ASSERT_TRUE(shows("Saved")) << pane.screen();
  e2e::press(pane, "Space");  // the message goes at the first key, which it takes
  ASSERT_TRUE(shows("[F1] Help")) << pane.screen();
  e2e::press(pane, "Escape");
  ASSERT_TRUE(shows("TAVEDIT: MAIN.MNU")) << pane.screen();
  e2e::press(pane, "Escape");
  ASSERT_TRUE(shows("A. Read a File")) << pane.screen();
  EXPECT_NE(title().find("Tools"), std::string::npos) << pane.screen();
  EXPECT_NE(pane.screen().find("ALT-X"), std::string::npos) << "the shell is back: " << pane.screen();
  leave_with_alt_x();
}

TEST_F(E2ECycle, AltCWithoutTheEditorSaysItIsNotAvailable) {
  // Columns 5 to 76; the pane does not keep the closing blank.
  constexpr char kNotAvailable[] = " Configuration Program not available... see your network administrator. ";
  const std::string shown(kNotAvailable, sizeof kNotAvailable - 2);
  start();
  reach_main_menu();
  e2e::press(pane, "M-c");
  ASSERT_TRUE(shows("Configuration Program not available")) << pane.screen();
  std::string screen = pane.screen();
  EXPECT_EQ(column_of(screen, 25, shown), cycle::centred_column(kNotAvailable)) << screen;

  // A key takes it away and the menu is as it was, bottom bar included.
  e2e::press(pane, "Space");
  ASSERT_TRUE(shows("[ALT-X] Exit Now")) << pane.screen();
  EXPECT_NE(title().find("Main Menu"), std::string::npos) << pane.screen();
  EXPECT_NE(row(pane.screen(), 24).find("The tools menu"), std::string::npos) << pane.screen();
  leave_with_alt_x();
}

// A hand-off folder that other users can write into is not trusted: a
// launch batch planted there while the shell runs is never run, and the
// shell writes nothing there when an entry is chosen.
// A hand-off folder that others can write into is refused at once: no
// shell, nothing planted there run, nothing deleted.
TEST_F(E2ECycle, HandOffFolderOpenToOthersRunsNothingPlantedThere) {
  std::string open = install.host("OPEN");
  fs::create_directory(open);
  ::chmod(open.c_str(), 0777);
  std::string planted = install.host("planted");
  {
    std::ofstream batch(open + "/$$MENU$$.BAT", std::ios::binary);
    batch << "touch " << planted << "\r\n";
  }
  cycle::LauncherSettings settings;
  settings.menutemp = "W:\\OPEN";
  start(settings);
  ASSERT_TRUE(shows("CYCLE-EXIT=")) << pane.screen();
  std::string screen = pane.screen();
  EXPECT_NE(screen.find("CYCLE-EXIT=1"), std::string::npos) << screen;
  EXPECT_NE(screen.find("tavloop: MENUTEMP names W:\\OPEN, a folder that other users can write into"), std::string::npos)
      << screen;
  EXPECT_EQ(screen.find(cycle::kHeader1), std::string::npos) << "the shell ran: " << screen;
  EXPECT_FALSE(fs::exists(planted)) << "a batch from a folder open to others was run";
  EXPECT_EQ(names_in(open), std::vector<std::string>{"$$MENU$$.BAT"});
}

// A shell that cannot start says why and ends with a non-zero exit code;
// the launcher leaves that reason on the screen, writes no closing lines
// over it and ends with exit code 3.
struct ShellFailure {
  const char* name;
  std::optional<std::string> term;
  int rows;
  const char* reason;  // the shell's line on standard error
};

void PrintTo(const ShellFailure& c, std::ostream* out) { *out << c.name; }

class ShellCannotStart : public E2ECycle, public ::testing::WithParamInterface<ShellFailure> {};

TEST_P(ShellCannotStart, LeavesItsReasonOnTheScreen) {
  const ShellFailure& c = GetParam();
  cycle::LauncherSettings settings;
  settings.term = c.term;
  start(settings, c.rows);
  ASSERT_TRUE(shows("CYCLE-EXIT=")) << pane.screen();
  std::string screen = pane.screen();
  EXPECT_NE(screen.find(std::string("TAVPICK.EXE: ") + c.reason + "\ntavloop: the menu shell "), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("CYCLE-EXIT=3"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Returning to DOS"), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(
    E2ECycle, ShellCannotStart,
    ::testing::Values(
        ShellFailure{"UnknownTerminal", "no-such-terminal-type", 25, "unknown terminal type no-such-terminal-type"},
        ShellFailure{"TooSmallTerminal", std::nullopt, 23, "needs a terminal of at least 80 x 24; this one is 80 x 23"}),
    [](const ::testing::TestParamInfo<ShellFailure>& info) { return std::string(info.param.name); });

// "MAIN.MNU not found" names no folder: the shell ends with its hint on
// standard error and the exit code that says it had no menu, and the
// launcher clears the screen and writes its closing lines, then tells the
// hint again below them and ends with that exit code too.
struct MissingMainMenu {
  const char* name;
  std::optional<std::string> menufile;
  const char* hint;  // the shell's line on standard error
};

void PrintTo(const MissingMainMenu& c, std::ostream* out) { *out << c.name; }

class MainMenuMissing : public E2ECycle, public ::testing::WithParamInterface<MissingMainMenu> {};

TEST_P(MainMenuMissing, TheShellsHintStaysBelowTheClosingLines) {
  const MissingMainMenu& c = GetParam();
  cycle::LauncherSettings settings;
  settings.menufile = c.menufile;
  start(settings);
  // The shell's screen reaches the terminal; a key ends its message at once.
  ASSERT_TRUE(shows("MAIN.MNU not found... See your network administrator")) << pane.screen();
  e2e::press(pane, "Space");
  ASSERT_TRUE(shows("CYCLE-EXIT=")) << pane.screen();
  std::string screen = pane.screen();
  EXPECT_EQ(row(screen, 1), "Type TAVLOOP to return to the menu.") << screen;
  EXPECT_EQ(row(screen, 2), "Returning to DOS...") << screen;
  // The rows between the closing lines and the exit code, put together
  // again where the 80-column pane wrapped the line.
  std::string told;
  int r = 3;
  for (; r < 25 && row(screen, r).rfind("CYCLE-EXIT=", 0) != 0; ++r) {
    told.resize((told.size() + 79) / 80 * 80, ' ');  // a wrapped row is 80 columns wide, its trailing blanks too
    told += row(screen, r);
  }
  EXPECT_EQ(told, std::string("TAVPICK.EXE: ") + c.hint) << screen;
  EXPECT_EQ(row(screen, r), "CYCLE-EXIT=5") << screen;
}

INSTANTIATE_TEST_SUITE_P(
    E2ECycle, MainMenuMissing,
    ::testing::Values(MissingMainMenu{"MenufileSet", "W:\\EMPTY", "MAIN.MNU was looked for in W:\\EMPTY (MENUFILE)"},
                      MissingMainMenu{"MenufileUnset", std::nullopt,
                                      "MENUFILE is not set, so MAIN.MNU was looked for in the root folder of drive C:"}),
    [](const ::testing::TestParamInfo<MissingMainMenu>& info) { return std::string(info.param.name); });

TEST_F(E2ECycle, MenuprogWithoutTheShellNamesThatFolderAndEnds) {
  cycle::LauncherSettings settings;
  settings.menuprog = "W:\\EMPTY";
  start(settings);
  ASSERT_TRUE(shows("CYCLE-EXIT=")) << pane.screen();
  std::string screen = pane.screen();
  EXPECT_EQ(row(screen, 1), "TAVLOOP ver. 1.24.0 (t)") << screen;
  EXPECT_EQ(row(screen, 2), "Checking files...") << screen;
  EXPECT_EQ(row(screen, 3), "W:\\EMPTY\\TAVPICK.EXE not found... see your network administrator.") << screen;
  EXPECT_NE(screen.find("CYCLE-EXIT=0"), std::string::npos) << screen;
}

}  // namespace
