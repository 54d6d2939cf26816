// The tavmenu program as a user runs it: exit status, messages, and that a
// refused source writes nothing.
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>

#include "tavmenu_fixture.h"

namespace {

// Runs the built tavmenu program as a child process and judges it by its exit status, its two
// output streams and the files it leaves. Tavmenu builds the shell command, captures both streams
// in files of the test folder and returns them in a Result. Menus and Source create the output
// folder and the source file and hand back quoted paths that go straight into the argument string.
// The tests expect status 0 for success, even with warnings, 1 for refused input or a failed
// check, and 2 for wrong usage.
struct Result {
  int status;
  std::string out, err;
};

class ToolsCommandLine : public tavmenu_test::MenuFolder {
 protected:
  // args and env go into the shell command as they are, so callers quote paths themselves, and env
  // must end in a space to stay apart from the word timeout.
  Result Tavmenu(const std::string& args, const std::string& env = "") {
    const std::string out = (dir_ / "stdout.txt").string(), err = (dir_ / "stderr.txt").string();
    // timeout ends a hanging run with status 124, which none of the tests expects, so a hang shows
    // as a failure. TAVMENU_PROGRAM must be a string literal for the pieces to join.
    const std::string command = env + "timeout 20 '" TAVMENU_PROGRAM "' " + args + " >'" + out + "' 2>'" + err +
                                "' </dev/null";
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; -1 marks a shell that did not exit
    // normally.
    Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, tavmenu_test::ReadHost(out), tavmenu_test::ReadHost(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
  }
  std::string Menus() {
    // create_directory does not fail when the folder is already there, so a test may call this
    // more than once.
    std::filesystem::create_directory(dir_ / "menus");
    return "'" + (dir_ / "menus").string() + "'";
  }
  std::string Source(const std::string& text) {
    // Each call replaces the one menus.toml, so the returned path names the latest source only.
    tavmenu_test::WriteHost(dir_ / "menus.toml", text);
    return "'" + (dir_ / "menus.toml").string() + "'";
  }
};

TEST_F(ToolsCommandLine, VersionAndHelp) {
  Result v = Tavmenu("--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out, "tavmenu 1.24.0\n");
  Result h = Tavmenu("--help");
  EXPECT_EQ(h.status, 0);
  EXPECT_NE(h.out.find("tavmenu compile SOURCE [DIR]"), std::string::npos);
  EXPECT_NE(h.out.find("tavmenu check DIR"), std::string::npos);
}

TEST_F(ToolsCommandLine, WrongUsageIsStatusTwo) {
  // The cases are no command, an unknown one, commands lacking their argument, and compile with
  // one argument more than SOURCE and DIR.
  for (const char* args : {"", "frobnicate", "compile", "check", "dump", "compile a b c"}) {
    Result r = Tavmenu(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("tavmenu: "), std::string::npos) << args;
  }
}

TEST_F(ToolsCommandLine, RefusedSourceWritesNothing) {
  const std::string menus = Menus();
  ASSERT_EQ(Tavmenu("compile " + Source(tavmenu_test::ExamplesSource()) + " " + menus).status, 0);
  const std::string before = tavmenu_test::ReadHost(dir_ / "menus" / "MAIN.MNU");
  // The text is one character over the width of 30. Positions are line and column of the opening
  // quote: "text = " takes 7 columns, giving 3:8, and "password = " takes 11, giving 5:12. Both
  // errors must come out of one run.
  Result r = Tavmenu("compile " +
                  Source("[menu.MAIN]\n[[menu.MAIN.entry]]\ntext = '" + std::string(31, 'x') +
                         "'\n[[menu.MAIN.entry]]\npassword = 'lower'\n") +
                  " " + menus);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("menus.toml:3:8: text is 31 characters long"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("menus.toml:5:12: password has lower-case letters"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("tavmenu: nothing written"), std::string::npos) << r.err;
  EXPECT_EQ(tavmenu_test::ReadHost(dir_ / "menus" / "MAIN.MNU"), before);
  // The examples make four menus, so a fifth file would be a leftover of the refused run.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_ / "menus")) files += e.is_regular_file();
  EXPECT_EQ(files, 4u);
}

TEST_F(ToolsCommandLine, CheckFailsOnAnErrorAndPassesWarnings) {
  const std::string menus = Menus();
  ASSERT_EQ(Tavmenu("compile " + Source(tavmenu_test::ExamplesSource()) + " " + menus).status, 0);
  Result clean = Tavmenu("check " + menus);
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_EQ(clean.out, "");

  // Load and Store take DOS paths below the test folder, hence the backslash.
  menu::MenuTable table = Load("menus\\MAIN.MNU");
  table.items[5].text.set("Heading");  // F: text without a command, a warning
  Store("menus\\MAIN.MNU", table);
  Result warned = Tavmenu("check " + menus);
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.out, "MAIN.MNU: F: command: warning: is empty while the item text is not: choosing the entry "
                        "does nothing\n");

  // The heading set in slot F is still in the table, so this run counts one error and one warning.
  // The findings go to stdout and the totals to stderr.
  table.items[7].password.set("demo");
  Store("menus\\MAIN.MNU", table);
  Result failed = Tavmenu("check " + menus);
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find("MAIN.MNU: H: password: error: "), std::string::npos) << failed.out;
  EXPECT_NE(failed.err.find("1 error, 1 warning"), std::string::npos) << failed.err;
}

// A title on the top menu becomes its sub-menus' parent title, which the
// shell shows only after Esc from one of them: compile writes the files and
// says so in the words check uses for them afterwards.
TEST_F(ToolsCommandLine, CompileWarnsOfWhatCheckWouldWarnAbout) {
  const std::string menus = Menus();
  Result r = Tavmenu("compile " +
                     Source("[menu.MAIN]\ntitle = 'Start'\n[[menu.MAIN.entry]]\ntext = 'Tools'\nsubmenu = 'TOOLS'\n"
                            "[menu.TOOLS]\n[[menu.TOOLS.entry]]\ntext = 'List'\nlocation = 'C:\\'\ncommand = 'ls'\n") +
                     " " + menus);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "wrote MAIN.MNU TOOLS.MNU into " + (dir_ / "menus").string() + "\n");
  const std::string warning = "TOOLS.MNU: -: parent title: warning: ";
  EXPECT_EQ(r.err.rfind(warning, 0), 0u) << r.err;
  // One line break means the parent title warning is the only message; check prints the same text,
  // but on stdout.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  Result checked = Tavmenu("check " + menus);
  EXPECT_EQ(checked.out, r.err);
}

TEST_F(ToolsCommandLine, DumpOfAMissingFileSaysSo) {
  Result r = Tavmenu("dump '" + (dir_ / "NOPE.MNU").string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("NOPE.MNU: cannot be read (file not found)"), std::string::npos) << r.err;
}

// dump ends at once on a file that is no menu file, whatever it is; each
// run is bounded by the timeout of Tavmenu.
TEST_F(ToolsCommandLine, DumpOfWhatIsNoMenuFileNeitherHangsNorGrows) {
  // Opening a FIFO for reading blocks until a writer comes, and /dev/zero never ends, so the
  // program has to look at the file type before it reads.
  ASSERT_EQ(mkfifo((dir_ / "FIFO.MNU").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir_ / "ZERO.MNU");
  tavmenu_test::WriteHost(dir_ / "BIG.MNU", std::string(100000, 'x'));
  struct Case {
    std::string file, reason;
  } cases[] = {{"/dev/zero", "not a regular file"},
               {(dir_ / "FIFO.MNU").string(), "not a regular file"},
               {(dir_ / "ZERO.MNU").string(), "not a regular file"},
               {(dir_ / "BIG.MNU").string(), "larger than a menu file can be"}};
  for (const Case& c : cases) {
    for (const char* form : {"dump ", "dump --raw "}) {
      // The parentheses make a std::string first; two plain character pointers could not be added.
      Result r = Tavmenu(form + ("'" + c.file + "'"));
      EXPECT_EQ(r.status, 1) << form << c.file;
      EXPECT_NE(r.err.find(c.file + ": cannot be read (" + c.reason + ")"), std::string::npos) << r.err;
    }
  }
}

// check names every .MNU of the folder it cannot take as a menu file: the
// shell finds no menu there, so passing over it would hide a broken menu.
TEST_F(ToolsCommandLine, CheckReportsWhatIsNoMenuFileInTheFolder) {
  const std::string menus = Menus();
  ASSERT_EQ(Tavmenu("compile " + Source(tavmenu_test::ExamplesSource()) + " " + menus).status, 0);
  ASSERT_EQ(mkfifo((dir_ / "menus" / "FIFO.MNU").c_str(), 0600), 0);
  // A folder with a menu file's name has to be reported as well, not only special files.
  std::filesystem::create_directory(dir_ / "menus" / "DIR.MNU");
  std::filesystem::create_symlink("/dev/zero", dir_ / "menus" / "ZERO.MNU");
  Result r = Tavmenu("check " + menus);
  EXPECT_EQ(r.status, 1);
  for (const char* file : {"DIR.MNU", "FIFO.MNU", "ZERO.MNU"})
    EXPECT_NE(r.out.find(std::string(file) + ": -: file: error: cannot be read (not a regular file)"), std::string::npos)
        << r.out;
}

TEST_F(ToolsCommandLine, AScrambleKeyThatIsNotTwentyOneCharactersWritesNothing) {
  const std::string menus = Menus();
  Result r = Tavmenu("compile " + Source(tavmenu_test::ExamplesSource()) + " " + menus, "TAVKEY=abc ");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("TAVKEY"), std::string::npos) << r.err;
  // An empty folder shows that the key is refused before any file, even a temporary one, is left
  // there.
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "menus"));
}

TEST_F(ToolsCommandLine, CompileIntoAFolderThatIsNotThere) {
  Result r = Tavmenu("compile " + Source(tavmenu_test::ExamplesSource()) + " '" + (dir_ / "nowhere").string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nowhere: no such folder"), std::string::npos) << r.err;
}

// A folder there is no looking at is not called missing: the reason is the
// system's.
TEST_F(ToolsCommandLine, CompileIntoAFolderThatCannotBeLookedAtSaysWhy) {
  const std::filesystem::path loop = dir_ / "loop";
  // The link points to itself, so resolving it fails with the error for too many symbolic links.
  // The expected words are taken from the system, not spelled out here.
  std::filesystem::create_directory_symlink(loop, loop);
  Result r = Tavmenu("compile " + Source(tavmenu_test::ExamplesSource()) + " '" + loop.string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("loop: " + std::make_error_code(std::errc::too_many_symbolic_link_levels).message()),
            std::string::npos)
      << r.err;
}

}  // namespace
