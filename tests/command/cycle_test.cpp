// The launcher script TAVLOOP.TAB, as the installer writes it, run by tavcmd
// with a stand-in shell: the same cycle as the launcher program.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "sandbox.h"
#include "setup/script.h"

namespace {

using cmd_test::run_tavcmd;

class CommandLauncherScript : public ::testing::Test {
 protected:
  void SetUp() override {
    box.make_dir("prog");
    box.make_dir("temp");
    box.make_dir("f/APPS/WP");
    std::string script;
    core::Text line;
    for (int n = 1; n <= setup::kScriptLines; ++n) {
      setup::script_line(n, "Acme Corp", "Main Office", line);
      script += std::string(line.view()) + "\r\n";
    }
    box.write("TAVLOOP.TAB", script);
    env = {{"MENUPROG", box.dos("prog")},
           {"MENUTEMP", box.dos("temp")},
           {"TAVDRIVES", "F=" + box.host("f")},
           {"TEMPDIR", box.host("temp")}};
  }

  // The stand-in shell: logs its run and whether the stale files were still
  // there; on its first run leaves a launch batch for WP and, when asked, a
  // pause marker; later runs leave nothing.
  void install_shell(bool pause, const std::string& later = "") {
    std::string first =
        "if [ ! -e \"$TEMPDIR/first\" ]; then\n"
        "  touch \"$TEMPDIR/first\"\n"
        "  [ -e \"$TEMPDIR/\\$return\\$.fil\" ] && echo stale-return >> \"$LOG\"\n"
        "  [ -e \"$TEMPDIR/\\$\\$menu\\$\\$.bat\" ] && echo stale-batch >> \"$LOG\"\n"
        "  printf 'echo off\\r\\ncls\\r\\necho Loading Word Processing...\\r\\nF:\\r\\ncd \\\\APPS\\\\WP          \\r\\nWP  \\r\\n'"
        " > \"$TEMPDIR/\\$\\$menu\\$\\$.bat\"\n" +
        std::string(pause ? "  : > \"$TEMPDIR/\\$pause\\$.fil\"\n" : "") +
        "else\n"
        "  : " + later + "\n"
        "fi\n";
    box.write("prog/TAVPICK.EXE", cmd_test::standin_script("tavpick", first), true);
  }

  cmd_test::Result run_script(const std::string& keys = "k") {
    return run_tavcmd(box, {box.dos("TAVLOOP.TAB")}, env, keys);
  }

  cmd_test::Sandbox box;
  cmd_test::Env env;
};

TEST_F(CommandLauncherScript, RunsTheShellTheBatchThePauseAndTheShellAgain) {
  install_shell(true);
  box.write("f/APPS/WP/WP.EXE", cmd_test::standin_script("wp", "[ -e \"$TEMPDIR/\\$pause\\$.fil\" ] && echo marker-present >> \"$LOG\""), true);
  box.write("temp/$$MENU$$.BAT", "echo STALE BATCH RAN\r\n");
  box.write("temp/$RETURN$.FIL", "x\r\n");

  cmd_test::Result r = run_script();
  EXPECT_EQ(r.code, 0);
  std::string shell = "tavpick|" + box.root() + "|/Acme|Corp|/Main|Office";
  EXPECT_EQ(cmd_test::log_lines(box), (std::vector<std::string>{
                                         shell, "wp|" + box.host("f/APPS/WP"), "marker-present",
                                         "tavpick|" + box.host("f/APPS/WP") + "|/Acme|Corp|/Main|Office"}))
      << "stale files removed before the first shell run; the second shell run starts where the program left off";
  EXPECT_EQ(r.out,
            box.dos() + ">echo off\n[cls]TAVLOOP ver. 1.24.0\nChecking files...\nLoading menu...\n"
            "[cls][cls]Loading Word Processing...\n"
            "Strike a key to return to the menu...\n"
            "[cls]Loading menu...\n"
            "[cls]Type TAVLOOP to return to the menu.\nReturning to DOS...\n");
  EXPECT_FALSE(box.exists("temp/$$menu$$.bat"));
  EXPECT_FALSE(box.exists("temp/$pause$.fil"));
}

TEST_F(CommandLauncherScript, WithoutAPauseMarkerTheShellStartsAgainBelowTheProgramsOutput) {
  install_shell(false);
  box.write("f/APPS/WP/WP.EXE", "#!/bin/sh\necho wp output\n", true);
  cmd_test::Result r = run_script("");
  EXPECT_EQ(r.out,
            box.dos() + ">echo off\n[cls]TAVLOOP ver. 1.24.0\nChecking files...\nLoading menu...\n"
            "[cls][cls]Loading Word Processing...\nwp output\nLoading menu...\n"
            "[cls]Type TAVLOOP to return to the menu.\nReturning to DOS...\n");
  EXPECT_EQ(cmd_test::log_lines(box).size(), 2u);
}

TEST_F(CommandLauncherScript, AMissingShellIsReportedWithTheMenuprogFolder) {
  cmd_test::Result r = run_script();
  EXPECT_EQ(r.out, box.dos() + ">echo off\n[cls]TAVLOOP ver. 1.24.0\nChecking files...\n" + box.dos("prog") +
                       "\\TAVPICK.EXE not found... see your network administrator.\n");
  EXPECT_EQ(r.code, 0);
}

TEST_F(CommandLauncherScript, AShellThatGoesMissingLaterEndsTheCycle) {
  install_shell(false, "; rm -f \"$0\"");
  box.write("f/APPS/WP/WP.EXE", "#!/bin/sh\nrm -f \"$TEMPDIR/../prog/TAVPICK.EXE\"\n", true);
  cmd_test::Result r = run_script("");
  EXPECT_EQ(r.out,
            box.dos() + ">echo off\n[cls]TAVLOOP ver. 1.24.0\nChecking files...\nLoading menu...\n"
            "[cls][cls]Loading Word Processing...\nLoading menu...\nBad command or file name\n"
            "[cls]Type TAVLOOP to return to the menu.\nReturning to DOS...\n");
}

}  // namespace
