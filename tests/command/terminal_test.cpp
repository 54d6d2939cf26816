// tavcmd's pause in a real terminal: one key, not echoed, and nothing of it
// left behind for the next program (an arrow key sends three bytes).
#include <gtest/gtest.h>

#include "sandbox.h"
#include "tests/support/tmux_pane.h"

namespace {

TEST(CommandTerminal, PauseTakesTheWholeKeyWithoutEcho) {
  cmd_test::Sandbox box;
  box.write("p.bat", "@echo off\r\npause\r\necho after\r\n");
  e2e::TmuxPane pane("cmd");
  ASSERT_TRUE(pane.start("cd " + e2e::quoted(box.root()) + " && " + e2e::build_bin("tavcmd") +
                         " p.bat; stty -icanon min 0 time 10; printf 'LEFT<'; head -c 16 | od -An -tx1 | tr -d ' \\n';"
                         " printf '>\\n'; sleep 60"));
  ASSERT_TRUE(pane.wait_for("Press any key to continue . . .")) << pane.screen();
  pane.keys({"Up"});
  ASSERT_TRUE(pane.wait_for("LEFT<")) << pane.screen();
  ASSERT_TRUE(pane.wait_for(">")) << pane.screen();
  std::string screen = pane.screen();
  EXPECT_NE(screen.find("Press any key to continue . . .\nafter\nLEFT<>"), std::string::npos) << screen;
}

}  // namespace
