// DOS file services on the host: statuses, find_first, private files,
// rename, reading and writing, folders for the user alone.
#include <cerrno>

#include "platform/host/dos_status.h"
#include "tests/platform/host/host_fixture.h"

namespace {

using PlatformFiles = HostFolder;

TEST(PlatformStatus, HostErrorsBecomeDosStatuses) {
  struct Case {
    int err;
    bool missing_dir;
    int16_t status;
  };
  // ENOENT alone does not tell a missing file (2) from a missing folder (3), so the caller passes
  // that in. The other errors map by their number, and a used-up quota counts as a full disk.
  for (Case c : {Case{ENOENT, false, 2}, Case{ENOENT, true, 3}, Case{ENOTDIR, false, 3}, Case{EACCES, false, 5},
                 Case{EPERM, false, 5}, Case{EMFILE, false, 4}, Case{EBADF, false, 6}, Case{EROFS, false, 19},
                 Case{ENOSPC, false, 29}, Case{EDQUOT, false, 29}, Case{EIO, false, 31}}) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(host::detail::dos_status(c.err, c.missing_dir), c.status);
  }
}

TEST_F(PlatformFiles, FailuresGiveTheirStatus) {
  make_file("dir/file.txt");
  make_file("plain");
  pc::FileHandle h = -1;
  struct Case {
    const char* what;
    int16_t got;
    int16_t status;
  };
  // All the calls run while this list is built, in the order written, and the loop only compares
  // their results. One that wrongly succeeded could change the folder for those after it.
  for (Case c : {
           Case{"open missing file", pc::file_open_read("dir\\none.txt", h), 2},
           Case{"open in missing dir", pc::file_open_read("nodir\\file.txt", h), 3},
           Case{"open below a file", pc::file_open_read("plain\\file.txt", h), 3},
           Case{"open a directory", pc::file_open_read("DIR", h), 5},
           Case{"open empty name", pc::file_open_read("", h), 2},
           Case{"create in missing dir", pc::file_create("nodir\\new.txt", pc::Access::Shared, h), 3},
           Case{"create over a directory", pc::file_create("dir", pc::Access::Shared, h), 5},
           Case{"delete missing file", pc::file_delete("dir\\none.txt"), 2},
           Case{"delete in missing dir", pc::file_delete("nodir\\none.txt"), 3},
           Case{"delete empty name", pc::file_delete(""), 2},
           Case{"delete a directory", pc::file_delete("dir"), 5},
           Case{"rename missing file", pc::file_rename("none", "other"), 2},
           Case{"rename into missing dir", pc::file_rename("plain", "nodir\\plain"), 3},
           Case{"make existing dir", pc::make_dir("DIR", pc::Access::Shared), 5},
           Case{"make dir in missing dir", pc::make_dir("nodir\\sub", pc::Access::Shared), 3},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.status);
  }
  // The 7 shows that a failed read sets the count to 0 itself; a caller looping on the count then
  // stops.
  uint16_t got = 7;
  char buf[4];
  // No file was opened under this number, so all three calls have to answer 6, the status for a
  // bad handle.
  EXPECT_EQ(pc::file_read(30000, buf, sizeof buf, got), 6);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(pc::file_write(30000, buf, sizeof buf), 6);
  EXPECT_EQ(pc::file_close(30000), 6);
}

TEST_F(PlatformFiles, ReadOnlyFolderRefusesNewFiles) {
  make_dir("locked");
  make_file("locked/old.txt");
  // Root passes over mode bits, so the refusals show only as another user.
  as_unprivileged_user([this] {
    chmod(host("locked").c_str(), 0500);
    pc::FileHandle h;
    EXPECT_EQ(pc::file_create("locked\\new.txt", pc::Access::Shared, h), pc::kAccessDenied);
    // Deleting needs write permission on the folder, not on the file, so the old file is as
    // protected as a new one is impossible.
    EXPECT_EQ(pc::file_delete("locked\\old.txt"), pc::kAccessDenied);
    EXPECT_EQ(pc::make_dir("locked\\sub", pc::Access::Shared), pc::kAccessDenied);
  });
}

TEST_F(PlatformFiles, WrittenBytesReadBackAndTheEndGivesZero) {
  pc::FileHandle h;
  ASSERT_EQ(pc::file_create("data.bin", pc::Access::Shared, h), 0);
  // The explicit length keeps the NUL inside the string. With 0xFF and 0x1A, the DOS end-of-text
  // mark, it shows that no byte is treated as special or translated.
  std::string bytes("line one\r\n\0\xff\x1a", 13);
  ASSERT_EQ(pc::file_write(h, bytes.data(), static_cast<uint16_t>(bytes.size())), 0);
  ASSERT_EQ(pc::file_close(h), 0);
  ASSERT_EQ(pc::file_open_read("DATA.BIN", h), 0);
  char buf[64];
  uint16_t got = 0;
  // A short first read makes the second start in the middle: 5 bytes, then the other 8.
  ASSERT_EQ(pc::file_read(h, buf, 5, got), 0);
  EXPECT_EQ(std::string(buf, got), "line ");
  ASSERT_EQ(pc::file_read(h, buf, sizeof buf, got), 0);
  EXPECT_EQ(std::string(buf, got), bytes.substr(5));
  // The end of the file is not an error: the status stays 0 and only the count tells.
  ASSERT_EQ(pc::file_read(h, buf, sizeof buf, got), 0);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(pc::file_close(h), 0);
}

// Two readers of one file at once, each in the 512-byte pieces of the menu
// reader, through more than a read-ahead buffer: each gets the whole file in
// order, and bytes written after the end are read once they are there.
TEST_F(PlatformFiles, PiecesOfTwoReadersGiveEachTheWholeFile) {
  std::string bytes;
  // Numbered lines make a piece that is lost, repeated or out of order show up in the comparison.
  for (int i = 0; bytes.size() < 20000; ++i) bytes += std::to_string(i) + "\r\n";
  make_file("long.txt", bytes);
  pc::FileHandle a, b;
  ASSERT_EQ(pc::file_open_read("LONG.TXT", a), 0);
  ASSERT_EQ(pc::file_open_read("long.txt", b), 0);
  std::string read_a, read_b;
  char buf[512];
  // Both counts start at 1 only to enter the loop. The first reader is through after about 40
  // rounds of 512 bytes, the second, at 100 bytes, after about 200; until then the first keeps
  // reading at the end and must keep getting 0.
  for (uint16_t got_a = 1, got_b = 1; got_a || got_b;) {
    ASSERT_EQ(pc::file_read(a, buf, sizeof buf, got_a), 0);
    read_a.append(buf, got_a);
    ASSERT_EQ(pc::file_read(b, buf, 100, got_b), 0);
    read_b.append(buf, got_b);
  }
  EXPECT_EQ(read_a, bytes);
  EXPECT_EQ(read_b, bytes);
  make_file("long.txt", bytes + "more");
  uint16_t got = 0;
  // Having met the end once must not stick: the reader asks again and goes on from its old
  // position, which gives just the four new bytes.
  ASSERT_EQ(pc::file_read(a, buf, sizeof buf, got), 0);
  EXPECT_EQ(std::string(buf, got), "more");
  EXPECT_EQ(pc::file_close(a), 0);
  EXPECT_EQ(pc::file_close(b), 0);
}

TEST_F(PlatformFiles, CreateTruncatesAnExistingFile) {
  make_file("Old.txt", "a long old content");
  pc::FileHandle h;
  ASSERT_EQ(pc::file_create("OLD.TXT", pc::Access::Shared, h), 0);
  // The new content is shorter than the old, so anything left over would show.
  ASSERT_EQ(pc::file_write(h, "new", 3), 0);
  EXPECT_EQ(pc::file_close(h), pc::kOk);
  EXPECT_EQ(read_host(host("Old.txt")), "new");
}

TEST_F(PlatformFiles, PrivateFilesAreForTheUserAlone) {
  pc::FileHandle h;
  ASSERT_EQ(pc::file_create("fresh.fil", pc::Access::Private, h), 0);
  EXPECT_EQ(pc::file_close(h), pc::kOk);
  EXPECT_EQ(mode_of(host("fresh.fil")), 0600u);

  // A file left behind with an open mode is taken over: it must be emptied and its mode closed,
  // because a mode given at creation does not affect a file that already exists.
  make_file("open.fil", "left over");
  chmod(host("open.fil").c_str(), 0666);
  ASSERT_EQ(pc::file_create("OPEN.FIL", pc::Access::Private, h), 0);
  EXPECT_EQ(pc::file_close(h), pc::kOk);
  EXPECT_EQ(mode_of(host("open.fil")), 0600u);
  EXPECT_EQ(read_host(host("open.fil")), "");

  // The mode of a shared file depends on the umask, so a known one is set: 0666 without 022 is
  // 0644. It belongs to the whole process and is put back at once.
  mode_t old = umask(022);
  ASSERT_EQ(pc::file_create("shared.txt", pc::Access::Shared, h), 0);
  umask(old);
  EXPECT_EQ(pc::file_close(h), pc::kOk);
  EXPECT_EQ(mode_of(host("shared.txt")), 0644u);
}

TEST_F(PlatformFiles, PrivateFileIsNeverWrittenThroughALink) {
  std::string elsewhere = make_temp() + "/victim";
  std::ofstream(elsewhere) << "keep me";
  chmod(elsewhere.c_str(), 0644);
  ASSERT_EQ(symlink(elsewhere.c_str(), host("$$MENU$$.BAT").c_str()), 0);
  pc::FileHandle h;
  // The name finds the link whatever its case, and the create is refused instead of following it.
  EXPECT_EQ(pc::file_create("$$menu$$.bat", pc::Access::Private, h), 5);
  EXPECT_EQ(read_host(elsewhere), "keep me");
  // Creating a private file sets mode 0600, so an unchanged 0644 shows that the target was not
  // touched before the refusal either.
  EXPECT_EQ(mode_of(elsewhere), 0644u);
}

// A device or a FIFO would give bytes without end, or wait for a writer:
// only a regular file opens for reading, a link followed to it.
TEST_F(PlatformFiles, OnlyARegularFileOpensForReading) {
  make_file("real.mnu", "menu");
  ASSERT_EQ(symlink(host("real.mnu").c_str(), host("link.mnu").c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", host("zero.mnu").c_str()), 0);
  // A plain open of a FIFO for reading waits until someone opens it for writing, so a wrong
  // approach hangs here instead of failing.
  ASSERT_EQ(mkfifo(host("fifo.mnu").c_str(), 0600), 0);
  make_dir("dir.mnu");
  // With /dev as a drive, the devices are also reached by name, without a link.
  host::map_drive('D', "/dev");
  pc::FileHandle h = -1;
  for (const char* name : {"real.mnu", "LINK.MNU"}) {
    EXPECT_EQ(pc::file_open_read(name, h), pc::kOk) << name;
    EXPECT_EQ(pc::file_close(h), pc::kOk);
  }
  for (const char* name : {"zero.mnu", "fifo.mnu", "dir.mnu", "D:\\ZERO", "D:\\NULL"})
    EXPECT_EQ(pc::file_open_read(name, h), pc::kAccessDenied) << name;
}

TEST_F(PlatformFiles, RenameReplacesTheTarget) {
  make_file("Target.mnu", "old");
  make_file("menu.tmp", "new");
  ASSERT_EQ(pc::file_rename("MENU.TMP", "target.MNU"), 0);
  // The target is found in any case and keeps its own spelling; the spelling given to rename
  // leaves no second file.
  EXPECT_EQ(read_host(host("Target.mnu")), "new");
  EXPECT_FALSE(exists(host("menu.tmp")));
  EXPECT_FALSE(exists(host("target.MNU")));
}

TEST_F(PlatformFiles, FindFirstMatchesPatternsAndAdmitsOnlyWhatIsAsked) {
  make_file("MAIN.MNU");
  make_file("sub.mnu");
  make_file("readme.txt");
  make_file(".hidden.mnu");
  make_dir("MENUS.DIR");
  make_file("ro.dat");
  chmod(host("ro.dat").c_str(), 0444);
  make_file("deep/inner.mnu");
  struct Case {
    const char* pattern;
    uint8_t attributes;
    int16_t status;
  };
  // "?" stands for exactly one character, so "M?N.MNU" does not find MAIN.MNU. Directories and
  // names with a leading dot are found only when their attribute is asked for, which is why
  // "MENUS.*" with 0 gives 2; a read-only file needs no asking. A missing folder, or a file in its
  // place, gives 3 instead of 2. "C:\" ends in no name at all and gives 2.
  for (Case c : {
           Case{"*.MNU", 0, 0},
           Case{"c:\\*.mnu", 0, 0},
           Case{"M?IN.MNU", 0, 0},
           Case{"M?N.MNU", 0, 2},
           Case{"main.mnu", 0, 0},
           Case{"*", 0, 0},
           Case{"*.BAT", 0, 2},
           Case{"MENUS.*", 0, 2},
           Case{"menus.dir", pc::kAttrDirectory, 0},
           Case{".hidden*", 0, 2},
           Case{".HIDDEN.MNU", pc::kAttrHidden, 0},
           Case{"RO.DAT", 0, 0},
           Case{"deep\\*.mnu", 0, 0},
           Case{"DEEP/I*U", 0, 0},
           Case{"nodir\\*.*", 0, 3},
           Case{"readme.txt\\*", 0, 3},
           Case{"C:\\", 0, 2},
       }) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(pc::find_first(c.pattern, c.attributes), c.status);
  }
}

TEST_F(PlatformFiles, OthersCanWriteWhenModeOrOwnerSaysSo) {
  make_dir("mine");
  chmod(host("mine").c_str(), 0700);
  EXPECT_FALSE(pc::dir_others_can_write("mine"));
  chmod(host("mine").c_str(), 0755);
  EXPECT_FALSE(pc::dir_others_can_write("MINE"));
  // Write permission for the group counts as others too, not only that for everyone as in 0702
  // below.
  chmod(host("mine").c_str(), 0770);
  EXPECT_TRUE(pc::dir_others_can_write("mine"));
  chmod(host("mine").c_str(), 0702);
  EXPECT_TRUE(pc::dir_others_can_write("mine"));
  host::map_drive('T', "/tmp");
  // /tmp is open to every user, and its sticky bit does not change the answer.
  EXPECT_TRUE(pc::dir_others_can_write("T:\\"));
  // A folder of another user's, however closed its mode: as root a folder
  // given to nobody, else the root folder.
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    chmod(host("mine").c_str(), 0755);
    ASSERT_EQ(chown(host("mine").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    // The mode is as closed as the 0755 accepted above, but an owner can open it at any time, so a
    // foreign owner is enough.
    EXPECT_TRUE(pc::dir_others_can_write("mine"));
  } else {
    host::map_drive('R', "/");
    EXPECT_TRUE(pc::dir_others_can_write("R:\\"));
  }
}

TEST_F(PlatformFiles, PrivateTempDirIsMadeForTheUserAlone) {
  host::set_private_temp_folder(host("priv"));
  core::Text path;
  ASSERT_EQ(pc::private_temp_dir(path), 0);
  EXPECT_EQ(text(path), "C:\\priv");
  EXPECT_EQ(mode_of(host("priv")), 0700u);
  // The second call meets the folder made by the first and must accept it, since it is a real
  // folder of this user's with mode 0700.
  ASSERT_EQ(pc::private_temp_dir(path), 0);
  EXPECT_EQ(text(path), "C:\\priv");
}

TEST_F(PlatformFiles, PrivateTempDirRefusesAFolderOthersCouldTouch) {
  make_dir("open");
  // chmod sets the mode exactly, whatever the umask took away when the folder was made.
  chmod(host("open").c_str(), 0777);
  host::set_private_temp_folder(host("open"));
  core::Text path;
  EXPECT_EQ(pc::private_temp_dir(path), 5);

  make_dir("real");
  chmod(host("real").c_str(), 0700);
  // The folder behind the link would be accepted by itself. The link is what gets refused, since
  // whoever owns it could point it elsewhere later.
  ASSERT_EQ(symlink(host("real").c_str(), host("link").c_str()), 0);
  host::set_private_temp_folder(host("link"));
  EXPECT_EQ(pc::private_temp_dir(path), 5);
}

TEST_F(PlatformFiles, PrivateTempDirOutsideEveryDriveGetsADriveOfItsOwn) {
  std::string outside = make_temp() + "/hand-off";
  host::set_private_temp_folder(outside);
  core::Text path;
  ASSERT_EQ(pc::private_temp_dir(path), 0);
  // No mapped drive holds this folder, so it has no DOS path until a free letter is mapped
  // straight onto it; the path is then the root of that drive.
  EXPECT_EQ(text(path), "Z:\\");
  EXPECT_EQ(host::host_path("Z:\\$$MENU$$.BAT"), outside + "/$$MENU$$.BAT");
}

// Without a runtime folder, another user's folder or a link planted at
// /tmp/tavlo-<uid> first: the user gets a fresh folder of their own instead
// of none, the same one at the next call, and the programs started from
// here are told of it in XDG_RUNTIME_DIR.
TEST_F(PlatformFiles, PrivateTempDirTakenByAnotherUserGivesAFreshFolderOfTheUsersOwn) {
  // As root: a user of no account whose fallback folder is free, and a
  // folder of root's in its place. Else this user, and a link.
  const bool root = geteuid() == 0;
  uid_t uid = geteuid();
  // The loop runs only as root. Starting from the process number makes runs side by side begin at
  // different candidates, and the search goes up until a name in /tmp is free.
  for (uid_t candidate = 40000 + static_cast<uid_t>(getpid() % 10000); root; ++candidate)
    if (!exists("/tmp/tavlo-" + std::to_string(candidate))) {
      uid = candidate;
      break;
    }
  const std::string taken = "/tmp/tavlo-" + std::to_string(uid);
  // What is already there may be in use, so the test neither replaces it nor removes it
  // afterwards.
  if (exists(taken)) GTEST_SKIP() << taken << " is there already, the user's own";
  if (root)
    ASSERT_EQ(mkdir(taken.c_str(), 0755), 0);
  else
    ASSERT_EQ(symlink(make_temp().c_str(), taken.c_str()), 0);
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // A copy is needed: the pointer from getenv need not stay valid once the variable is changed.
  const std::string saved_value = saved ? saved : "";
  unsetenv("XDG_RUNTIME_DIR");
  auto body = [&] {
    core::Text path;
    ASSERT_EQ(pc::private_temp_dir(path), 0);
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(given, nullptr) << "the programs started from here are not told";
    // The name leaves the body through a file, not a variable, so the cleanup below does not
    // depend on where as_user runs it.
    std::ofstream(host("fresh")) << given;
    EXPECT_EQ(std::string(given).rfind(taken + "-", 0), 0u) << given;
    EXPECT_EQ(host::host_path(path.view()), std::string(given) + "/tavlo");
    // The new runtime folder and the "tavlo" inside it must both be closed. lstat looks at the
    // entry itself, so a link would fail as no directory, and the mask 07777 allows no special
    // bits besides 0700.
    for (const std::string& folder : {std::string(given), std::string(given) + "/tavlo"}) {
      struct stat st;
      ASSERT_EQ(lstat(folder.c_str(), &st), 0) << folder;
      EXPECT_TRUE(S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 07777) == 0700) << folder;
    }
    // XDG_RUNTIME_DIR is set by now, and the second call must end at the same folder instead of
    // making another.
    core::Text again;
    ASSERT_EQ(pc::private_temp_dir(again), 0);
    EXPECT_EQ(text(again), text(path));
  };
  if (root)
    as_user(uid, uid, body);
  else
    body();
  const std::string fresh = read_host(host("fresh"));
  if (saved)
    setenv("XDG_RUNTIME_DIR", saved_value.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
  // This removes only the link or the empty folder put there above, not what a link points at.
  std::filesystem::remove(taken);
  // An empty name means that the body stopped before writing one; there is then nothing to clear
  // away.
  if (!fresh.empty()) std::filesystem::remove_all(fresh);
}

TEST_F(PlatformFiles, PrivateTempDirPrefersTheRuntimeFolder) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  std::string saved_value = saved ? saved : "";
  std::string runtime = make_temp();
  // With C on the host root, both the runtime folder and the fallback in /tmp have a DOS path
  // without a new drive letter.
  host::map_drive('C', "/");
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  core::Text path;
  // Results are only collected here and judged after the variable is back in place.
  int16_t with_runtime = pc::private_temp_dir(path);
  std::string runtime_path = text(path);
  // A runtime folder that does not exist is not created; the call goes on to the fallback under
  // /tmp, named by the user's number.
  setenv("XDG_RUNTIME_DIR", (runtime + "/missing").c_str(), 1);
  int16_t without_runtime = pc::private_temp_dir(path);
  std::string fallback_path = text(path);
  if (saved)
    setenv("XDG_RUNTIME_DIR", saved_value.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");

  EXPECT_EQ(with_runtime, 0);
  EXPECT_EQ(runtime_path, host::dos_path(runtime + "/tavlo"));
  EXPECT_EQ(mode_of(runtime + "/tavlo"), 0700u);
  EXPECT_EQ(without_runtime, 0);
  EXPECT_EQ(fallback_path, "C:\\tmp\\tavlo-" + std::to_string(geteuid()));
}

// Why a file cannot be read whole, for a hint: nothing for a readable file
// or one that is simply not there, the reason otherwise.
TEST_F(PlatformFiles, ReadProblemsSayWhyAFileCannotBeRead) {
  // The limit below is 10 bytes: this file fits it exactly and the next is one byte too long.
  make_file("menus/MAIN.MNU", "0123456789");
  make_file("menus/LONG.MNU", "0123456789A");
  make_dir("menus/SUB.MNU");
  ASSERT_EQ(mkfifo(host("menus/PIPE.MNU").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", host("menus/ZERO.MNU").c_str()), 0);
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      {"menus\\MAIN.MNU", ""},
      {"menus\\NONE.MNU", ""},
      {"nowhere\\MAIN.MNU", "no such folder"},
      {"menus\\MAIN.MNU\\X.MNU", "a part of its folder is not a folder"},
      {"menus\\SUB.MNU", "not a regular file"},
      {"menus\\PIPE.MNU", "not a regular file"},
      {"menus\\ZERO.MNU", "not a regular file"},
      {"menus\\LONG.MNU", "longer than 10 bytes"},
      {"Q:\\MAIN.MNU", "its drive is not mapped onto a host folder"},
  };
  for (const Case& c : cases) {
    // The old text shows that a file without a problem clears the reason instead of leaving it.
    core::Text reason("stale");
    pc::read_problem(c.name, 10, reason);
    EXPECT_EQ(text(reason), c.reason) << c.name;
  }
}

TEST_F(PlatformFiles, ReadProblemsTellAPermissionFromAMissingFile) {
  make_file("closed/MAIN.MNU");
  make_file("shut/MAIN.MNU");
  as_unprivileged_user([this] {
    // Mode 0600 on a folder lacks the search bit, so nothing inside can be reached, whatever its
    // own mode. The second file lies in an open folder but may not be read itself. Both must give
    // the same reason, not the empty one of a missing file.
    chmod(host("closed").c_str(), 0600);
    chmod(host("shut/MAIN.MNU").c_str(), 0);
    for (const char* name : {"closed\\MAIN.MNU", "shut\\MAIN.MNU"}) {
      core::Text reason;
      pc::read_problem(name, 100, reason);
      EXPECT_EQ(text(reason), "permission denied") << name;
    }
  });
}

}  // namespace
