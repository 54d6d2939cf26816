// The DOS namespace on the host: drives, separators, letter case, "." and
// "..", per-drive current directories, unmapped drives, the default mapping.
#include <unistd.h>

#include "platform/host/dos_names.h"
#include "tests/platform/host/host_fixture.h"

namespace {

using PlatformNames = HostFolder;

TEST_F(PlatformNames, NamesMatchWithoutRegardToLetterCase) {
  make_file("Menu/MAIN.MNU", "main");
  struct Case {
    const char* name;
  };
  // The drive may be left out, both slashes separate, and a doubled separator counts as one.
  // "C:menu" without a slash after the colon starts from the current directory of C, which is
  // still the root.
  for (Case c : {Case{"C:\\MENU\\main.mnu"}, Case{"c:/menu/Main.Mnu"}, Case{"\\menu\\MAIN.MNU"},
                 Case{"menu\\main.mnu"}, Case{"C:menu/MAIN.mnu"}, Case{"/MeNu\\\\main.MNU"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host::host_path(c.name), host("Menu/MAIN.MNU"));
    pc::FileHandle h;
    ASSERT_EQ(pc::file_open_read(c.name, h), 0);
    char buf[8];
    uint16_t got = 0;
    EXPECT_EQ(pc::file_read(h, buf, sizeof buf, got), 0);
    EXPECT_EQ(std::string(buf, got), "main");
    EXPECT_EQ(pc::file_close(h), 0);
  }
}

TEST_F(PlatformNames, ExactSpellingWinsThenFirstInByteOrder) {
  make_file("abc");
  make_file("ABC");
  make_file("aBc");
  EXPECT_EQ(host::host_path("abc"), host("abc"));
  EXPECT_EQ(host::host_path("aBc"), host("aBc"));
  // No file is spelt "Abc", so byte order decides: capitals come before small letters, which puts
  // "ABC" ahead of "aBc" and "abc". The result does not depend on the order in which the host
  // lists the folder.
  EXPECT_EQ(host::host_path("Abc"), host("ABC"));
}

TEST_F(PlatformNames, CreatedFileKeepsItsSpellingAndIsFoundInAnyCase) {
  pc::FileHandle h;
  ASSERT_EQ(pc::file_create("$$menu$$.bat", pc::Access::Private, h), 0);
  ASSERT_EQ(pc::file_write(h, "one\r\n", 5), 0);
  ASSERT_EQ(pc::file_close(h), 0);
  EXPECT_TRUE(exists(host("$$menu$$.bat")));
  EXPECT_EQ(pc::find_first("$$MENU$$.BAT", 0), 0);

  // Creating under another spelling must reach the file that is there. A second file differing
  // only in case would leave two host files for one DOS name.
  ASSERT_EQ(pc::file_create("C:\\$$MENU$$.BAT", pc::Access::Private, h), 0);
  ASSERT_EQ(pc::file_write(h, "two\r\n", 5), 0);
  ASSERT_EQ(pc::file_close(h), 0);
  EXPECT_FALSE(exists(host("$$MENU$$.BAT")));
  EXPECT_EQ(read_host(host("$$menu$$.bat")), "two\r\n");
}

TEST_F(PlatformNames, MissingComponentsKeepTheirSpellingBelowFoundOnes) {
  make_dir("Data");
  // "DATA" takes the spelling of the folder found; from the first missing component on, the
  // caller's spelling stays, since it is what a create would use.
  EXPECT_EQ(host::host_path("DATA\\New\\File.Txt"), host("Data/New/File.Txt"));
}

TEST_F(PlatformNames, DotAndDotDotWorkAsOnDos) {
  make_dir("A/B");
  ASSERT_EQ(pc::change_dir("\\A\\B"), 0);
  struct Case {
    const char* name;
    const char* host;
  };
  // Names without a leading separator start from \A\B. A ".." at the root stays at the root, so
  // four of them from two levels down still give "x", and "\..\x" does too.
  for (Case c : {Case{"..\\x", "A/x"}, Case{"..\\..\\..\\..\\x", "x"}, Case{".\\x", "A/B/x"},
                 Case{"\\A\\.\\B\\..\\x", "A/x"}, Case{"\\..\\x", "x"}, Case{"x", "A/B/x"}, Case{"C:..", "A"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host::host_path(c.name), host(c.host));
  }
}

TEST_F(PlatformNames, CurrentDirIsRelativeToTheDriveRootInHostSpellingWithBackslashes) {
  make_dir("Menu/sub");
  // The old text shows that the call replaces what is there, even when the answer for the root is
  // empty.
  core::Text path("junk");
  EXPECT_EQ(pc::current_dir(0, path), 0);
  EXPECT_EQ(text(path), "");
  ASSERT_EQ(pc::change_dir("C:/MENU\\SUB"), 0);
  // current_dir counts drives from 1 for A, with 0 for the current drive, so C is 3. current_drive
  // and select_drive count from 0 for A, so there C is 2.
  EXPECT_EQ(pc::current_dir(3, path), 0);
  EXPECT_EQ(text(path), "Menu\\sub");
  ASSERT_EQ(pc::change_dir(".."), 0);
  EXPECT_EQ(pc::current_dir(0, path), 0);
  EXPECT_EQ(text(path), "Menu");
}

TEST_F(PlatformNames, ChangeDirRefusesWhatIsNoDirectory) {
  make_file("file.txt");
  EXPECT_EQ(pc::change_dir("file.txt"), 3);
  EXPECT_EQ(pc::change_dir("nowhere"), 3);
  EXPECT_EQ(pc::change_dir(""), 3);
  core::Text path;
  // Refused changes leave the current directory where it was, here at the root.
  EXPECT_EQ(pc::current_dir(0, path), pc::kOk);
  EXPECT_EQ(text(path), "");
}

TEST_F(PlatformNames, EveryDriveKeepsItsOwnCurrentDirectory) {
  std::string d = make_temp();
  std::filesystem::create_directories(d + "/Sub");
  host::map_drive('D', d);
  make_dir("Here");
  ASSERT_EQ(pc::change_dir("\\here"), 0);
  // Changing the directory of D does not make D the current drive; current_drive still answers 2,
  // for C.
  ASSERT_EQ(pc::change_dir("D:\\sub"), 0);
  EXPECT_EQ(pc::current_drive(), 2);
  core::Text path;
  EXPECT_EQ(pc::current_dir(4, path), 0);
  EXPECT_EQ(text(path), "Sub");
  EXPECT_EQ(pc::current_dir(0, path), 0);
  EXPECT_EQ(text(path), "Here");
  // "D:x.txt" has no separator after the colon, so it starts from the directory kept for D, while
  // the bare name starts from that of C.
  EXPECT_EQ(host::host_path("D:x.txt"), d + "/Sub/x.txt");
  EXPECT_EQ(host::host_path("x.txt"), host("Here/x.txt"));

  pc::select_drive(3);
  EXPECT_EQ(pc::current_drive(), 3);
  EXPECT_EQ(pc::current_dir(0, path), 0);
  EXPECT_EQ(text(path), "Sub");
  EXPECT_EQ(host::host_path("x.txt"), d + "/Sub/x.txt");
}

TEST_F(PlatformNames, AnUnmappedDriveDoesNotExist) {
  // Selecting a drive that does not exist reports nothing and changes nothing, so a caller has to
  // ask current_drive whether it worked. F is 5 here and 6 for current_dir.
  pc::select_drive(5);
  EXPECT_EQ(pc::current_drive(), 2);
  core::Text path("junk");
  EXPECT_EQ(pc::current_dir(6, path), 15);
  // A failed call empties the text, so a caller cannot take the old content for a path.
  EXPECT_EQ(text(path), "");
  pc::FileHandle h;
  EXPECT_EQ(pc::file_open_read("F:\\x", h), 3);
  EXPECT_EQ(pc::file_create("f:x", pc::Access::Shared, h), 3);
  EXPECT_EQ(pc::file_delete("F:\\x"), 3);
  EXPECT_EQ(pc::find_first("F:\\*", 0), 3);
  EXPECT_EQ(pc::change_dir("F:\\"), 3);
  // An empty host path stands for a name on an unmapped drive; the file services above turn that
  // case into status 3.
  EXPECT_EQ(host::host_path("F:\\x"), "");
  // C gets no special treatment: once unmapped, it fails like F.
  host::unmap_drive('C');
  EXPECT_EQ(pc::file_open_read("C:\\x", h), 3);
}

TEST_F(PlatformNames, ANameEndsAtItsFirstNul) {
  make_file("abc", "abc");
  pc::FileHandle h;
  // The view is seven bytes long and runs on past the NUL. Only "ABC" may count, and it finds
  // "abc".
  ASSERT_EQ(pc::file_open_read(std::string_view("ABC\0DEF", 7), h), 0);
  EXPECT_EQ(pc::file_close(h), pc::kOk);
}

TEST_F(PlatformNames, HostPathsShowAsDosPathsOnTheDriveThatHoldsThem) {
  std::string d = make_temp();
  host::map_drive('D', d);
  EXPECT_EQ(host::dos_path(root_ + "/tmp/tavlo-1000"), "C:\\tmp\\tavlo-1000");
  EXPECT_EQ(host::dos_path(root_), "C:\\");
  EXPECT_EQ(host::dos_path(d + "/x"), "D:\\x");
  // This path begins with the same characters as the root folder but lies beside it. A match has
  // to end at a component boundary, not just share a prefix.
  EXPECT_EQ(host::dos_path(root_ + "x/y"), "");
  EXPECT_EQ(host::dos_path("relative/y"), "");
}

// The process's working directory and TAVDRIVES, read by reset().
class PlatformDefaultMapping : public HostFolder {
 protected:
  void SetUp() override {
    HostFolder::SetUp();
    char buf[4096];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    saved_cwd_ = buf;
    const char* drives = std::getenv("TAVDRIVES");
    // An unset variable and an empty one are different states, so the saved text alone could not
    // tell TearDown which to restore.
    had_drives_ = drives != nullptr;
    if (drives) saved_drives_ = drives;
  }
  void TearDown() override {
    if (had_drives_)
      setenv("TAVDRIVES", saved_drives_.c_str(), 1);
    else
      unsetenv("TAVDRIVES");
    // The process leaves the test's folder before the base class takes down its own state.
    EXPECT_EQ(chdir(saved_cwd_.c_str()), 0);
    // Left on, this would let directory changes in later tests move the whole process.
    host::set_follow_process_dir(false);
    HostFolder::TearDown();
  }
  std::string working_dir() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
  }
  std::string saved_cwd_, saved_drives_;
  bool had_drives_ = false;
};

TEST_F(PlatformDefaultMapping, CIsTheHostRootWithTheWorkingDirectoryCurrent) {
  unsetenv("TAVDRIVES");
  make_dir("home/u");
  ASSERT_EQ(chdir(host("home/u").c_str()), 0);
  host::reset_drives();
  EXPECT_EQ(pc::current_drive(), 2);
  EXPECT_EQ(host::drive_folder(2), "/");
  core::Text path;
  ASSERT_EQ(pc::current_dir(0, path), 0);
  // current_dir gives no leading backslash, so the leading "/" is dropped before the separators
  // are turned.
  std::string expected = working_dir().substr(1);
  for (char& c : expected)
    if (c == '/') c = '\\';
  EXPECT_EQ(text(path), expected);
  EXPECT_EQ(expected.substr(expected.size() - 7), "\\home\\u");
  for (int drive = 0; drive < host::kDrives; ++drive) {
    if (drive != 2) {
      EXPECT_FALSE(host::drive_exists(drive)) << drive;
    }
  }
}

TEST_F(PlatformDefaultMapping, TavdrivesAddsWellFormedPairs) {
  // D and e are well formed; the letter may be small and a trailing slash is dropped, except for
  // the root itself at Z. The rest is passed over without stopping the list: no "=", a relative
  // folder, an empty folder, no letter.
  setenv("TAVDRIVES", "D=/srv/menus;e=/home/shared/;bad;Q=relative;R=;=/x;Z=/", 1);
  host::reset_drives();
  EXPECT_EQ(host::drive_folder(3), "/srv/menus");
  EXPECT_EQ(host::drive_folder(4), "/home/shared");
  EXPECT_EQ(host::drive_folder(25), "/");
  // Counted from 0 for A, 16 is Q and 17 is R, the pairs with a relative and an empty folder.
  EXPECT_FALSE(host::drive_exists(16));
  EXPECT_FALSE(host::drive_exists(17));
  EXPECT_EQ(host::host_path("D:\\Main.mnu"), "/srv/menus/Main.mnu");
  EXPECT_EQ(host::drive_folder(2), "/");
}

TEST_F(PlatformDefaultMapping, DirectoryChangesOnTheCurrentDriveMoveTheProcess) {
  make_dir("one");
  make_dir("two");
  std::string d = make_temp();
  host::map_drive('D', d);
  host::set_follow_process_dir(true);
  ASSERT_EQ(pc::change_dir("\\one"), 0);
  // getcwd gives a path with links resolved, so the expected folder is made canonical before
  // comparing.
  EXPECT_EQ(working_dir(), std::filesystem::canonical(host("one")).string());
  // D is not the current drive, so its new directory is only remembered and the process stays in
  // "one".
  ASSERT_EQ(pc::change_dir("D:\\"), 0);
  EXPECT_EQ(working_dir(), std::filesystem::canonical(host("one")).string());
  pc::select_drive(3);
  EXPECT_EQ(working_dir(), std::filesystem::canonical(d).string());
  // Coming back to C takes the process to the directory C had kept, not to its root.
  pc::select_drive(2);
  EXPECT_EQ(working_dir(), std::filesystem::canonical(host("one")).string());
}

}  // namespace
