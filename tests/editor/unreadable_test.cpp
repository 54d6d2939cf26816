// Menu files that are there but cannot be read: the editor says which and
// why, opens nothing of them for editing and never replaces them, whatever
// is pressed afterwards. Only a file that is not there is a new menu.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "editor_fixture.h"
#include "platform/headless/headless.h"
#include "tests/platform/host/host_fixture.h"

namespace editor_test {

namespace {

// What stands at a name: its kind and inode (a file renamed over it has
// another), and the bytes of a regular file or the target of a link.
std::string Fingerprint(const std::string& host) {
  struct stat st;
  if (lstat(host.c_str(), &st) != 0) return "nothing";
  const std::string inode = " inode " + std::to_string(st.st_ino);
  if (S_ISLNK(st.st_mode)) return "link to " + std::filesystem::read_symlink(host).string() + inode;
  if (S_ISFIFO(st.st_mode)) return "FIFO" + inode;
  if (S_ISDIR(st.st_mode)) return "folder" + inode;
  std::ifstream in(host, std::ios::binary);
  return "file" + inode + " " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct UnreadableCase {
  const char* name;
  std::function<void(const std::string& host)> make;  // puts the unreadable thing at the host path
  const char* reason;   // after "Cannot read NAME: "
  bool other_user;      // run the editor as a user the file's mode bits stop
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

const UnreadableCase kUnreadable[] = {
    {"NoPermission",
     [](const std::string& host) {
       std::ofstream(host, std::ios::binary) << "a menu file this user may not read";
       chmod(host.c_str(), 0);
     },
     "permission denied (access denied)", true},
    {"Fifo", [](const std::string& host) { mkfifo(host.c_str(), 0666); }, "not a regular file (access denied)", false},
    {"Folder", [](const std::string& host) { std::filesystem::create_directory(host); },
     "not a regular file (access denied)", false},
    {"LinkToDevZero", [](const std::string& host) { std::filesystem::create_symlink("/dev/zero", host); },
     "not a regular file (access denied)", false},
    {"LargerThanAMenuFile",
     [](const std::string& host) { std::ofstream(host, std::ios::binary) << std::string(65000, '\xC1'); },
     "larger than a menu file can be (invalid format)", false},
};

class EditorUnreadable : public EditorScenario, public ::testing::WithParamInterface<UnreadableCase> {
 protected:
  std::string Host(const std::string& name) { return headless::host_path("C:\\MENUS\\" + name); }
  // Puts the case's file in place of name and keeps what it is.
  void MakeUnreadable(const std::string& name) {
    std::filesystem::remove(Host(name));
    GetParam().make(Host(name));
    before_ = Fingerprint(Host(name));
  }
  // The editor, as the user of the case; body checks what it showed.
  void RunAsCaseUser(const std::function<void()>& body) {
    if (GetParam().other_user)
      RunAsUnprivilegedUser(headless::host_root(), body);
    else
      body();
  }
  std::string Expected(const std::string& name) { return "Cannot read " + name + ": " + GetParam().reason; }
  std::string before_;
};

// Enter on the entry, F2, then a new entry that names the same file and
// Esc with S: the reason with the error beep, nothing to save at first, and
// only the top menu written.
TEST_P(EditorUnreadable, SubMenuIsNeitherOpenedNorReplaced) {
  WriteMenu("MAIN.MNU", Menu({{'A', "Tools", "SUB.MNU", "[menu]"}, {'B', "Date", "date"}}));
  MakeUnreadable("SUB.MNU");
  Enter();
  const int refused = Snap();
  Wait(3500);
  Press(scan::F(2));
  const int nothing = Snap();
  Wait(3500);
  Type("c");
  Press(scan::kIns);
  Type("M"), Tab(), Type("Again"), Tab(), Tab(), Type("SUB.MNU");
  Press(scan::F(2));
  Esc();
  Type("s");
  RunAsCaseUser([&] {
    EXPECT_EQ(RunEditor(), 0);
    EXPECT_EQ(Message(Shot(refused)), Expected("SUB.MNU"));
    EXPECT_EQ(Shot(refused).text(8, Centred(9), 9), "Main Menu") << "the top menu stays on screen";
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(Message(Shot(nothing)), "Nothing to save");
    const menu::MenuTable main = ReadMenu("MAIN.MNU");
    EXPECT_EQ(main.items[2].command.view(), Pad("SUB.MNU", 30)) << "the new entry is saved";
  });
  EXPECT_EQ(Fingerprint(Host("SUB.MNU")), before_);
}

// Started by hand on a top menu it cannot read, the editor offers no new
// one: it ends as a program that cannot start, with the reason.
TEST_P(EditorUnreadable, TopMenuEndsTheEditorWithTheReason) {
  MakeUnreadable("MAIN.MNU");
  const int shot = Snap(500);
  Type("y");
  Esc();
  Type("s");
  RunAsCaseUser([&] {
    EXPECT_EQ(RunEditor(), 1);
    EXPECT_EQ(Message(Shot(shot)), Expected("MAIN.MNU"));
    EXPECT_EQ(headless::failure(), Expected("MAIN.MNU"));
  });
  EXPECT_EQ(Fingerprint(Host("MAIN.MNU")), before_);
}

// Handed over by the shell on a sub-menu it cannot read: the reason, then
// the top menu.
TEST_P(EditorUnreadable, SubMenuOnScreenInTheShellGivesTheTopMenu) {
  WriteMenu("MAIN.MNU", Menu({{'A', "Tools", "SUB.MNU", "[menu]"}, {'B', "Date", "date"}}));
  MakeUnreadable("SUB.MNU");
  WriteReturnState("SUB.MNU", "Tools");
  headless::set_command_tail(" /Sales Department /Building 4");
  const int refused = Snap(500);
  Wait(3500);
  const int top = Snap();
  Esc();
  RunAsCaseUser([&] {
    EXPECT_EQ(RunEditor(), 0);
    EXPECT_EQ(Message(Shot(refused)), Expected("SUB.MNU"));
    EXPECT_NE(Shot(top).row(5).find(" TAVEDIT: MAIN.MNU "), std::string::npos) << Shot(top).row(5);
  });
  EXPECT_EQ(Fingerprint(Host("SUB.MNU")), before_);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorUnreadable, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// The file the editor is about to save becomes one it cannot read: the save
// stops with the reason, whatever is answered afterwards.
struct ChangedToUnreadableCase {
  const char* name;
  bool new_menu;  // a sub-menu the editor made, else the top menu it read
};

void PrintTo(const ChangedToUnreadableCase& c, std::ostream* os) { *os << c.name; }

class EditorSavesOverUnreadable : public EditorScenario, public ::testing::WithParamInterface<ChangedToUnreadableCase> {
};

TEST_P(EditorSavesOverUnreadable, StopsWithTheReason) {
  const bool new_menu = GetParam().new_menu;
  const std::string file = new_menu ? "SUB.MNU" : "MAIN.MNU";
  WriteMenu("MAIN.MNU", Menu({{'A', "Tools", "SUB.MNU", "[menu]"}, {'B', "Date", "date"}}));
  if (new_menu) {
    Enter();  // SUB.MNU is not there: a new menu
    Esc();
  } else {
    Type("b"), Enter();
    Tab(), Erase(4), Type("When");
    Press(scan::F(2));
  }
  Wait(500);
  const std::string host = headless::host_path("C:\\MENUS\\" + file);
  Do(now(), [host] {
    std::filesystem::remove(host);
    mkfifo(host.c_str(), 0666);
  });
  Press(scan::F(2));
  const int refused = Snap();
  Type("o");  // would overwrite, were it asked whether to
  Wait(3500);
  Esc();
  Type("d");
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(Message(Shot(refused)), "Cannot read " + file + ": not a regular file (access denied)");
  EXPECT_NE(Shot(refused).row(5).find("not saved"), std::string::npos) << Shot(refused).row(5);
  EXPECT_EQ(Fingerprint(host).rfind("FIFO", 0), 0u) << Fingerprint(host);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorSavesOverUnreadable,
                         ::testing::Values(ChangedToUnreadableCase{"NewSubMenu", true},
                                           ChangedToUnreadableCase{"MenuReadBefore", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace editor_test
