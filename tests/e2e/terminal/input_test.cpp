// Console input, the tick hook and the cursor on a real terminal (tmux).
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/tmux_pane.h"

namespace {

class InputProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pane_.start("timeout --foreground 30 " + e2e::build_bin("terminal_input_probe") + "; echo ended $?; sleep 30"));
    ASSERT_TRUE(pane_.wait_for("input probe ready")) << pane_.screen();
  }
  e2e::TmuxPane pane_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(InputProbeTest, ExtendedKeysComeAsZeroThenScanCode) {
  pane_.keys({"Up", "a", "F1", "M-x", "Tab"});
  EXPECT_TRUE(pane_.wait_for("0 72 97 0 59 0 45 9")) << pane_.screen();
  pane_.keys({"Enter"});
  EXPECT_TRUE(pane_.wait_for("ended 0")) << pane_.screen();
}

// The count on row 1 ("ticks N"), or -1 when the row shows none.
int ticks_shown(const std::string& screen) {
  if (screen.rfind("ticks ", 0) != 0) return -1;
  return std::atoi(screen.c_str() + 6);
}

TEST_F(InputProbeTest, TickHookRunsWhileTheProgramWaits) {
  // 18.2 ticks a second: twenty ticks take just over a second of waiting.
  // Any count from twenty on will do: one picture lasts a single tick, and
  // after a delay under load several ticks are counted before the next one.
  EXPECT_TRUE(pane_.wait_until([](const std::string& s) { return ticks_shown(s) >= 20; }, 6000)) << pane_.screen();
}

TEST_F(InputProbeTest, TerminalCursorStandsWhereTheProgramPlacedIt) {
  EXPECT_EQ(pane_.format("#{cursor_y},#{cursor_x}"), "11,39");
  EXPECT_EQ(pane_.format("#{cursor_flag}"), "1");
}

}  // namespace
