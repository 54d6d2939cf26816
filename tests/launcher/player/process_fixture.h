// tavloop as a real process in a private folder of the test's own: menu/
// holds a stand-in shell under the shell's name, temp/ is MENUTEMP, the
// image lies beside them; no terminal, every run bounded.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace player_test {

std::string slurp(const std::string& path);  // a file's bytes; "" when it cannot be read
void put(const std::string& path, const std::string& text, mode_t mode = 0644);
bool exists(const std::string& path);

// The stand-in shell counts its runs in runs, records its argument count and
// first argument in tails, clears what a real shell clears at start, then
// runs the shell lines of run<N> for its N-th run, if there is such a file.
// fakecmd, a stand-in command interpreter, records its arguments in interp.
// A program that a test leaves waiting writes its pid into the file waiting.
class PlayerProcess : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The sh line that runs tavloop in root, behind wrapper ("timeout 20 ",
  // "exec "), with the env words (options such as "-u NAME" first), MENUPROG
  // (menuprog) and MENUTEMP (unset when menutemp is empty), standard input from the
  // file stdin, standard output and error into the files stdout and stderr.
  std::string command(const std::string& wrapper, const std::string& env, const std::string& args = "") const;
  int tavloop(const std::string& env, const std::string& input = "", const std::string& args = "");  // exit status
  pid_t start(const std::string& env);        // tavloop in the background, with no wrapper around it
  int wait_status(pid_t pid);                 // its wait status; killed after 20 s
  bool wait_for(const std::string& path);     // until the file exists, at most 10 s
  void shell_run(int n, const std::string& lines);

  // Makes the file or folder at path another user's (test_support::
  // kUnmappedUser's) for the runs of tavloop that follow, by
  // test_support::give_away_line: anyone but root runs tavloop in a private
  // root (tests/support/private_root.h) for it.
  void give_away(const std::string& path);
  // The sh line that makes path another user's from inside a run of
  // tavloop, such as the stand-in shell's; where that needs a private root,
  // the runs that follow are in one.
  std::string give_away_line(const std::string& path);

  test_support::TempFolder folder{"player-process"};
  std::string root;      // the folder's path
  std::string menutemp;  // MENUTEMP for tavloop; "" leaves it unset
  std::string menuprog;  // MENUPROG for tavloop
  bool in_private_root = false;  // tavloop runs in a private root
  std::string given_away;        // sh lines run in the private root before tavloop
};

}  // namespace player_test
