// The one program search: the PATH rule, the DOS-name search through the
// namespace (drive C: is the test's folder), a locked session's search, and
// what a host file is as a program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/program_search.h"
#include "tests/platform/host/host_fixture.h"

namespace {

using host::Found;
using host::Search;

// Runs the program search against a temporary folder that serves as drive C:, with PATH set by the
// tests that depend on it. PATH belongs to the whole process, so SetUp saves it and TearDown puts
// it back. The tests lay out small files with make_file or program, ask through find or the host
// functions, and compare the answer with the path on disk, whose upper and lower case shows which
// entry was taken. The last test leaves the search aside and checks how single files are classed
// by content, mode and type.
class PlatformProgramSearch : public HostFolder {
 protected:
  void SetUp() override {
    HostFolder::SetUp();
    const char* path = std::getenv("PATH");
    saved_path_ = path ? path : "";
    had_path_ = path != nullptr;
  }
  void TearDown() override {
    if (had_path_) ::setenv("PATH", saved_path_.c_str(), 1);
    else ::unsetenv("PATH");
    HostFolder::TearDown();
  }
  void program(const std::string& relative, const std::string& content = "#!/bin/sh\n") {
    make_file(relative, content);
    ::chmod(host(relative).c_str(), 0755);
  }
  Found find(const std::string& name, Search search = Search::Open) { return host::find_program(name, search); }

 private:
  std::string saved_path_;
  // Kept beside the text because an unset PATH and an empty one differ: the first makes the search
  // fall back to a fixed list, the second gives it no folder at all.
  bool had_path_ = false;
};

TEST_F(PlatformProgramSearch, PathHoldsItsAbsoluteFoldersAloneAndUnsetFallsBackToAFixedList) {
  struct Case {
    const char* path;  // nullptr: unset
    std::vector<std::string> folders;
  };
  // The last row splits at the colons into "", "", "/a", ".", "bin", "./x", "/b" and ""; only the
  // two that begin with a slash remain. A trailing slash, as in "/b/", is kept as written.
  const Case cases[] = {
      {nullptr, {"/usr/local/bin", "/usr/bin", "/bin"}},
      {"", {}},
      {"/a:/b/", {"/a", "/b/"}},
      {"::/a:.:bin:./x:/b:", {"/a", "/b"}},  // empty and relative entries name no folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? c.path : "(unset)");
    if (c.path) ::setenv("PATH", c.path, 1);
    else ::unsetenv("PATH");
    EXPECT_EQ(host::path_folders(), c.folders);
  }
}

TEST_F(PlatformProgramSearch, AHostNameIsNeverLookedForInTheCurrentFolder) {
  program("bin/helper");
  program("helper");
  // The current folder now holds a helper of its own, so a search that took an empty entry or "."
  // for that folder would find the wrong file.
  ASSERT_EQ(::chdir(root_.c_str()), 0);
  ::setenv("PATH", ("::.:" + host("bin")).c_str(), 1);
  EXPECT_EQ(host::find_host_program("helper"), host("bin/helper"));
  ::setenv("PATH", "", 1);
  EXPECT_EQ(host::find_host_program("helper"), "") << "an empty PATH names no folder, not the current one";
  EXPECT_EQ(host::find_host_program("./helper"), "./helper") << "a name with a folder stands as it is";
}

// The menu folder holds all three extensions, so TAVPICK gives the .COM; once that is removed,
// even a request for tavpick.bat gives the .exe. $$MENU$$ exists only as .bat, so the search gets
// that far and reports a batch file.
TEST_F(PlatformProgramSearch, TriesComThenExeThenBatReplacingTheNamesOwnExtension) {
  make_file("menu/tavpick.exe");
  make_file("menu/TAVPICK.COM");
  make_file("menu/tavpick.bat");
  make_file("temp/$$menu$$.bat");
  Found found = find("C:\\MENU\\TAVPICK");
  EXPECT_EQ(found.kind, Found::Program);
  EXPECT_EQ(found.host_path, host("menu/TAVPICK.COM"));

  std::filesystem::remove(host("menu/TAVPICK.COM"));
  EXPECT_EQ(find("\\menu\\tavpick.bat").host_path, host("menu/tavpick.exe"))
      << "a name ending in .bat is still tried as .COM and .EXE first";

  found = find("C:\\TEMP\\$$MENU$$.bat");
  EXPECT_EQ(found.kind, Found::Batch);
  EXPECT_EQ(found.host_path, host("temp/$$menu$$.bat"));
}

TEST_F(PlatformProgramSearch, TakesTheBareNameAsAHostProgramLast) {
  program("tools/run.sh");
  EXPECT_EQ(find("\\tools\\run.sh").host_path, host("tools/run.sh"));
  // run.sh is still there and executable, but its extension is replaced first, so run.exe now wins
  // over the exact name.
  make_file("tools/run.exe");
  EXPECT_EQ(find("\\tools\\run.sh").host_path, host("tools/run.exe"));
}

TEST_F(PlatformProgramSearch, SearchesPathOnlyForNamesWithoutAFolder) {
  program("bin/Helper.Exe");
  program("bin/plain");
  ::setenv("PATH", ("/nonexistent::" + host("bin")).c_str(), 1);
  EXPECT_EQ(find("helper").host_path, host("bin/Helper.Exe"));
  EXPECT_EQ(find("plain").host_path, host("bin/plain"));
  EXPECT_EQ(find("\\nowhere\\helper").kind, Found::None) << "a name with a backslash is never searched along PATH";
  EXPECT_EQ(find("nowhere/helper").kind, Found::None);
  EXPECT_EQ(find("missing").kind, Found::None);
  EXPECT_EQ(find("hel*").kind, Found::None) << "a pattern names no program";
}

// As a user whom permission bits stop (the test's folder is that user's):
// a locked search passes over the current folder and the PATH folders the
// user can replace, and finds the program in a folder of root's.
TEST_F(PlatformProgramSearch, ALockedSessionLooksAlongPathAloneAndPassesOverTheUsersFolders) {
  program("sh.bat", "@echo planted\r\n");
  program("bin/sh");
  as_unprivileged_user([&] {
    ::setenv("PATH", (host("bin") + ":/usr/bin:/bin").c_str(), 1);
    EXPECT_EQ(find("sh").host_path, host("sh.bat")) << "an open session looks in the current folder first";
    // The folder belongs to the user this body runs as, so bin is passed over although it comes
    // first in PATH and its sh is executable.
    Found found = find("sh", Search::Locked);
    EXPECT_EQ(found.kind, Found::Program);
    EXPECT_TRUE(found.host_path == "/usr/bin/sh" || found.host_path == "/bin/sh") << found.host_path;
    EXPECT_EQ(find("C:sh", Search::Locked).host_path, host("sh.bat")) << "a name with a drive is looked for where it names";
  });
}

TEST_F(PlatformProgramSearch, HostExecutablesAreElfOrScriptsWithAnExecuteBit) {
  std::ifstream self("/proc/self/exe", std::ios::binary);
  std::string elf(64, '\0');
  self.read(elf.data(), 64);
  struct Case {
    const char* name;
    std::string content;
    mode_t mode;
    host::ProgramKind kind;
  };
  using host::ProgramKind;
  // script and plain hold the same bytes and differ in mode alone, so the execute bit is needed;
  // text has the bit but no known content, so the bit is not enough.
  const Case cases[] = {
      {"elf", elf, 0755, ProgramKind::Host},
      {"script", "#!/bin/sh\n", 0755, ProgramKind::Host},
      {"plain", "#!/bin/sh\n", 0644, ProgramKind::Foreign},
      {"dos.exe", "MZ\x90", 0755, ProgramKind::Dos},
      {"TOOL.COM", "\xb4\x4c\xcd\x21", 0755, ProgramKind::Dos},
      {"text", "echo hi\n", 0755, ProgramKind::Foreign},
      {"empty", "", 0755, ProgramKind::Foreign},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_file(c.name, c.content);
    ::chmod(host(c.name).c_str(), c.mode);
    EXPECT_EQ(host::program_kind(host(c.name)), c.kind);
    EXPECT_EQ(host::host_executable(host(c.name)), c.kind == ProgramKind::Host);
  }
  // On a folder the execute bit means permission to pass through, so the mode alone must not make
  // it a program.
  make_dir("folder");
  ::chmod(host("folder").c_str(), 0755);
  EXPECT_FALSE(host::host_executable(host("folder")));
  EXPECT_FALSE(host::host_executable(host("missing")));
  // A plain open of a fifo for reading blocks until a writer comes, and there is none here, so a
  // call that waited would hang the test.
  ASSERT_EQ(::mkfifo(host("fifo").c_str(), 0755), 0);
  EXPECT_EQ(host::program_kind(host("fifo")), ProgramKind::Foreign) << "read without waiting for a writer";
}

}  // namespace
