// The built-in commands and program runs of tavcmd, on the real program.
#include <gtest/gtest.h>

#include "sandbox.h"

namespace {

using cmd_test::run_tavcmd;
using cmd_test::Sandbox;

class CommandBuiltins : public ::testing::Test {
 protected:
  // Writes a batch file of these lines (CR LF after each) and runs it by name.
  cmd_test::Result batch(const std::string& text, const std::vector<std::string>& args = {},
                        const std::string& input = "") {
    box.write("run.bat", text);
    std::vector<std::string> all = {"/C", box.dos("run.bat")};
    all.insert(all.end(), args.begin(), args.end());
    return run_tavcmd(box, all, {}, input);
  }
  Sandbox box;
};

TEST_F(CommandBuiltins, EchoPrintsTextAndEchoOnShowsEachLineAfterThePrompt) {
  cmd_test::Result r = batch("echo one\r\n@echo  two  blanks\r\necho.\r\necho off\r\necho three\r\necho\r\n");
  std::string dir = box.dos();
  EXPECT_EQ(r.out, dir + ">echo one\none\n" + " two  blanks\n" + dir + ">echo.\n\n" + dir +
                       ">echo off\nthree\nECHO is off\n");
  EXPECT_EQ(r.code, 0);
}

TEST_F(CommandBuiltins, PauseShowsItsTextOrTheDefaultPromptAndWaitsForOneKey) {
  cmd_test::Result r = batch("@echo off\r\npause Strike a key to return to the menu...\r\npause\r\necho after\r\n", {}, "xy");
  EXPECT_EQ(r.out, "Strike a key to return to the menu...\nPress any key to continue . . .\nafter\n");
  r = batch("@echo off\r\npause\r\necho no input left\r\n");
  EXPECT_EQ(r.out, "Press any key to continue . . .\nno input left\n") << "the end of input counts as a key";
}

TEST_F(CommandBuiltins, IfExistAndGotoFollowTheFilesAndLabelsInAnyLetterCase) {
  box.write("here.fil", "");
  box.make_dir("folder.fil");
  box.write(".hidden.fil", "");
  std::string here = box.dos("HERE.FIL");
  cmd_test::Result r = batch(
      "echo off\r\n"
      "if exist " + here + " echo 1 found\r\n"
      "if not exist " + here + " echo 2 wrong\r\n"
      "if exist " + box.dos("gone.fil") + " echo 3 wrong\r\n"
      "if not exist " + box.dos("gone.fil") + " goto Skip\r\n"
      "echo 4 wrong\r\n"
      ":SKIP\r\n"
      "if exist " + box.dos("*.FIL") + " echo 5 pattern found\r\n"
      "if exist " + box.dos("folder.fil") + " echo 6 wrong: a directory\r\n"
      "if exist " + box.dos(".hidden.fil") + " echo 7 wrong: a hidden file\r\n"
      "goto end\r\n"
      "echo 8 wrong\r\n"
      ":End\r\n"
      "echo 9 done\r\n");
  EXPECT_EQ(r.out, box.dos() + ">echo off\n1 found\n5 pattern found\n9 done\n")
      << "echo is on until the first line has run";
  r = batch("echo off\r\ngoto nowhere\r\necho wrong\r\n");
  EXPECT_EQ(r.out, box.dos() + ">echo off\nLabel not found\n");
}

TEST_F(CommandBuiltins, PercentReferencesExpandFromTheEnvironmentAndTheArguments) {
  box.write("run.bat", "@echo off\r\necho [%menutemp%] [%0] [%1] [%2] [%3] [%%] [%nothing%]\r\n");
  cmd_test::Result r = run_tavcmd(box, {"/C", box.dos("run.bat") + " alpha beta"}, {{"MENUTEMP", "C:\\T"}});
  EXPECT_EQ(r.out, "[C:\\T] [" + box.dos("run.bat") + "] [alpha] [beta] [] [%] []\n");
}

TEST_F(CommandBuiltins, DriveAndDirectoryChangesReportWhatDoesNotExist) {
  box.make_dir("apps/wp");
  cmd_test::Result r = batch("@echo off\r\ncd \\\r\ncd " + box.dos("APPS\\WP") + "          \r\ncd\r\ncd " +
                            box.dos("missing") + "\r\nq:\r\ncd\r\n");
  std::string wp = box.dos("apps\\wp");
  EXPECT_EQ(r.out, wp + "\nInvalid directory\nInvalid drive\n" + wp + "\n");
}

TEST_F(CommandBuiltins, UnknownProgramsAndForeignFilesGiveClearMessages) {
  cmd_test::Result r = run_tavcmd(box, {"/C", "nosuchprogram arg"});
  EXPECT_EQ(r.out, "Bad command or file name\n");
  EXPECT_NE(r.code, 0);

  box.write("old.exe", std::string("MZ\x90\0\3\0\0\0", 8), true);
  r = run_tavcmd(box, {"/C", box.dos("OLD")});
  EXPECT_NE(r.out.find("a DOS program; it cannot run on this host"), std::string::npos) << r.out;
  EXPECT_NE(r.code, 0);
}

TEST_F(CommandBuiltins, NoRedirectionAndNoPipes) {
  cmd_test::Result r = run_tavcmd(box, {"/C", "echo a > b"});
  EXPECT_EQ(r.out, "a > b\n");
  EXPECT_FALSE(box.exists("b"));

  box.write("prog.exe", cmd_test::standin_script("prog"), true);
  r = run_tavcmd(box, {"/C", box.dos("PROG") + " x|rm y <z >w  ;&$(true) `id`"});
  EXPECT_EQ(r.code, 0);
  ASSERT_EQ(cmd_test::log_lines(box).size(), 1u);
  EXPECT_EQ(cmd_test::log_lines(box)[0], "prog|" + box.root() + "|x|rm|y|<z|>w|;&$(true)|`id`");
  EXPECT_FALSE(box.exists("w"));
}

TEST_F(CommandBuiltins, ExitCodeIsTheLastProgramsAndZeroAfterBuiltins) {
  box.write("prog.exe", cmd_test::standin_script("prog"), true);
  EXPECT_EQ(run_tavcmd(box, {"/C", box.dos("prog.exe")}, {{"EXITCODE", "3"}}).code, 3);
  box.write("run.bat", "@echo off\r\n" + box.dos("prog") + "\r\nif errorlevel 3 echo level 3\r\n");
  cmd_test::Result r = run_tavcmd(box, {"/C", box.dos("run")}, {{"EXITCODE", "3"}});
  EXPECT_EQ(r.out, "level 3\n");
  EXPECT_EQ(r.code, 0);
}

TEST_F(CommandBuiltins, DelRemovesEveryMatchingFileAndOnlyThose) {
  box.write("t/a.fil", "");
  box.write("t/B.FIL", "");
  box.write("t/keep.txt", "");
  box.write("t/.hidden.fil", "");
  box.make_dir("t/dir.fil");
  cmd_test::Result r = run_tavcmd(box, {"/C", "DEL " + box.dos("t\\*.fil")});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(box.exists("t/a.fil"));
  EXPECT_FALSE(box.exists("t/B.FIL"));
  EXPECT_TRUE(box.exists("t/keep.txt"));
  EXPECT_TRUE(box.exists("t/.hidden.fil"));
  EXPECT_TRUE(box.exists("t/dir.fil"));

  r = run_tavcmd(box, {"/C", "erase " + box.dos("t\\*.fil")});
  EXPECT_EQ(r.out, "File not found\n");
  EXPECT_NE(r.code, 0);

  box.write("t/My", "");
  box.write("t/keep.fil", "");
  r = run_tavcmd(box, {"/C", "del " + box.dos("t\\My") + " Temp\\*.fil"});
  EXPECT_EQ(r.out, "Too many parameters\n") << "a name with a blank deletes nothing";
  EXPECT_TRUE(box.exists("t/My"));
  EXPECT_TRUE(box.exists("t/keep.fil"));

  box.write("t/$$menu$$.bat", "echo off\r\n");
  r = run_tavcmd(box, {"/C", "DEL " + box.dos("T\\$$MENU$$.BAT")});
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(box.exists("t/$$menu$$.bat"));
}

// A host file whose name holds a "\" is no DOS name: read as one, it would
// name a file in another folder.
TEST_F(CommandBuiltins, DelWithWildcardsPassesOverNamesThatReachIntoOtherFolders) {
  box.write("victim.fil", "");
  box.write("t/x\\..\\..\\victim.fil", "");
  box.write("t/a.fil", "");
  cmd_test::Result r = run_tavcmd(box, {"/C", "del " + box.dos("t\\*.fil")});
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(box.exists("victim.fil"));
  EXPECT_FALSE(box.exists("t/a.fil"));
}

// Every pattern that takes every file, not only "*.*".
TEST_F(CommandBuiltins, DelOfEveryFileAsksFirst) {
  box.write("t/a", "");
  box.write("t/b.x", "");
  box.write("t/abcdefgh.txt", "");
  for (const char* pattern : {"*.*", "**", "*.?*", "?*.*", "????????.???", "*"}) {
    SCOPED_TRACE(pattern);
    cmd_test::Result r = run_tavcmd(box, {"/C", std::string("del ") + box.dos("t\\") + pattern}, {}, "n\n");
    EXPECT_EQ(r.out, "All files in directory will be deleted!\nAre you sure (Y/N)?\n");
    EXPECT_TRUE(box.exists("t/a"));
    EXPECT_TRUE(box.exists("t/b.x"));
    EXPECT_TRUE(box.exists("t/abcdefgh.txt"));
  }
  cmd_test::Result r = run_tavcmd(box, {"/C", "del " + box.dos("t\\????????.???")}, {}, "y\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(box.exists("t/a"));
  EXPECT_FALSE(box.exists("t/b.x"));
  EXPECT_FALSE(box.exists("t/abcdefgh.txt"));
}

TEST_F(CommandBuiltins, AQuestionMarkAtTheEndOfANamePartAlsoMatchesNothing) {
  box.write("t/ab.c", "");
  box.write("t/abc.cd", "");
  box.write("t/abcd.cde", "");
  box.write("t/abcde.c", "");
  cmd_test::Result r = run_tavcmd(box, {"/C", "del " + box.dos("t\\a??.??")});
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(box.exists("t/ab.c"));
  EXPECT_FALSE(box.exists("t/abc.cd"));
  EXPECT_TRUE(box.exists("t/abcd.cde"));
  EXPECT_TRUE(box.exists("t/abcde.c"));
}

TEST_F(CommandBuiltins, HelpAndVersion) {
  EXPECT_EQ(run_tavcmd(box, {"--version"}).out, "tavcmd 1.24.0\n");
  cmd_test::Result r = run_tavcmd(box, {"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("Usage: tavcmd /C LINE"), std::string::npos);
}

TEST_F(CommandBuiltins, LinesFromStandardInputRunUntilItsEnd) {
  cmd_test::Result r = run_tavcmd(box, {}, {}, "echo first\nrem nothing\necho second\n");
  EXPECT_EQ(r.out, "first\nsecond\n");
}

}  // namespace
