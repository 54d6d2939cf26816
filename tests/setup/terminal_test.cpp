// tavsetup in a real terminal: the two lines typed in, both files written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tmux_pane.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SetupTerminal, AsksForTheTwoLinesAndWritesScriptAndLauncher) {
  std::string dir = std::filesystem::temp_directory_path().string() + "/tavsetup-term-XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  e2e::TmuxPane pane("setup");
  ASSERT_TRUE(pane.start("cd " + e2e::quoted(dir) + " && " + e2e::build_bin("tavsetup") +
                         " /src; echo EXIT=$?; sleep 60"));
  ASSERT_TRUE(pane.wait_for("Enter the first header line (50 characters max)")) << pane.screen();
  pane.literal("Acme Corp");
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("Enter the second header line (50 characters max)")) << pane.screen();
  pane.literal("Main Office");
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("EXIT=0")) << pane.screen();

  std::string screen = pane.screen();
  for (const char* message : {"  Creating TAVLOOP.TAB...\n\n  Done.\n\n  Reading TAVLOOP data...\n\n  Writing TAVLOOP.COM...\n\n  Done.\n",
                              "Copyright (c) 2026 Tavlo Developers"})
    EXPECT_NE(screen.find(message), std::string::npos) << screen;

  std::string launcher = read_file(dir + "/TAVLOOP.COM");
  ASSERT_EQ(launcher.size(), 3295u);
  EXPECT_EQ(launcher.substr(2212, 104), " /Acme Corp" + std::string(41, ' ') + " /Main Office" + std::string(39, ' '));
  EXPECT_NE(read_file(dir + "/TAVLOOP.TAB").find("\r\n%menuprog%\\tavpick /Acme Corp /Main Office\r\n"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
