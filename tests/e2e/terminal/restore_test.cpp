// The terminal is given back as it was: after a signal that ends the
// program, while it is suspended with Ctrl-Z, and the picture follows a
// resize, with a notice while the terminal is too small.
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/sgr_row.h"
#include "tests/support/tmux_pane.h"

namespace {

// Runs the key-display program in tmux panes, disturbs it with signals, Ctrl-Z or a new pane size,
// and compares the terminal with its state before. The shell command in a pane writes process
// number, stty settings and exit status into files of a temporary directory, and the test reads
// them back through this class, which makes the directory when built and removes it when
// destroyed. Each test waits for the program's picture before it acts, since only then is the
// program known to have set up the terminal.
class Folder {
 public:
  // mktemp ends its output with a newline; left on, it would become part of each path that file()
  // builds.
  Folder() : path_(e2e::run("mktemp -d").output) { path_.pop_back(); }
  ~Folder() { e2e::run("rm -rf " + e2e::quoted(path_)); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // A file that does not exist yet reads as an empty string, which wait() takes as a reason to
  // poll again.
  std::string read(const std::string& name) const {
    std::ifstream in(file(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Waits until the file exists with a complete line in it.
  std::string wait(const std::string& name, int ms = 5000) const {
    // The shell creates a redirected file before the command writes to it, so existence alone
    // proves nothing; the closing newline does. Only the sleeps count towards ms, so the default
    // of 5000 gives up to 101 reads, and running out of time gives an empty string.
    for (int waited = 0; waited <= ms; waited += 50) {
      std::string text = read(name);
      if (!text.empty() && text.back() == '\n') return text;
      e2e::run("sleep 0.05");
    }
    return {};
  }

 private:
  std::string path_;
};

// The name becomes part of both the pane's name and the test's name, so it must be unique and made
// of letters, digits or underscores.
struct SignalCase {
  const char* name;
  int signal;
};

// GoogleTest finds this by argument type; without it a failing case would be printed as raw bytes.
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class SignalRestoreTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalRestoreTest, TerminalSettingsAndScreenStateComeBack) {
  const SignalCase& c = GetParam();
  Folder dir;
  e2e::TmuxPane pane(std::string("signal-") + c.name);
  // The inner sh writes its own process number and then turns into the program through exec, so
  // the number in "pid" is the program's and the signal reaches neither timeout nor the outer
  // shell. The core limit of 0 keeps the crash signals from leaving dumps. The final sleep holds
  // the pane open for the checks after the exit.
  std::string script = "ulimit -c 0; stty -g >" + dir.file("before") + "; timeout --foreground 30 sh -c 'echo $$ >" +
                       dir.file("pid") + "; exec " + e2e::build_bin("tavkeys") + "'; echo $? >" + dir.file("status") +
                       "; stty -g >" + dir.file("after") + "; printf 'AFTER-EXIT\\n'; sleep 30";
  ASSERT_TRUE(pane.start(script));
  ASSERT_TRUE(pane.wait_for("Press keys; Esc twice in a row ends")) << pane.screen();
  EXPECT_EQ(pane.format("#{mouse_sgr_flag}"), "1") << "mouse reports on while the program runs";
  EXPECT_EQ(pane.format("#{alternate_on}"), "0") << "the program draws on the normal screen";
  std::string pid = dir.wait("pid");
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(kill(std::stoi(pid), c.signal), 0);

  // A shell reports death by signal as 128 plus its number: SIGTERM, 15, gives 143. A program that
  // caught the signal and exited normally would fail here.
  EXPECT_EQ(dir.wait("status"), std::to_string(128 + c.signal) + "\n") << "the signal takes its usual course";
  ASSERT_FALSE(dir.wait("after").empty());
  EXPECT_EQ(dir.read("after"), dir.read("before"));
  ASSERT_TRUE(pane.wait_for("AFTER-EXIT"));
  EXPECT_EQ(pane.format("#{cursor_flag}"), "1");
  EXPECT_EQ(pane.format("#{mouse_sgr_flag}"), "0");
  EXPECT_EQ(pane.format("#{mouse_standard_flag}"), "0");
  EXPECT_NE(pane.screen().find("Press keys; Esc twice in a row ends"), std::string::npos) << "the last picture stays";
  std::string screen = pane.screen();
  int row = 1;
  // Counts the newlines before the marker: with two of them, the marker stands on row 3.
  for (std::size_t at = 0; at < screen.find("AFTER-EXIT"); ++at) row += screen[at] == '\n';
  for (const e2e::Shown& cell : e2e::cells_of(pane.row_with_escapes(row))) {
    if (cell.glyph == "A") {
      EXPECT_EQ(cell.fg, -1) << "attributes reset";
      EXPECT_EQ(cell.bg, -1);
      break;
    }
  }
}

// Every kind of signal whose default action ends the process: the usual
// ending ones, the crash ones, and those that nothing in the program expects.
INSTANTIATE_TEST_SUITE_P(Signals, SignalRestoreTest,
                         ::testing::Values(SignalCase{"term", SIGTERM}, SignalCase{"int", SIGINT}, SignalCase{"hup", SIGHUP},
                                           SignalCase{"quit", SIGQUIT}, SignalCase{"segv", SIGSEGV},
                                           SignalCase{"usr1", SIGUSR1}, SignalCase{"usr2", SIGUSR2},
                                           SignalCase{"alrm", SIGALRM}, SignalCase{"xcpu", SIGXCPU},
                                           SignalCase{"vtalrm", SIGVTALRM}, SignalCase{"prof", SIGPROF},
                                           SignalCase{"io", SIGIO}, SignalCase{"sys", SIGSYS}, SignalCase{"trap", SIGTRAP},
                                           SignalCase{"rtmin", SIGRTMIN}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file size limit and a closed pipe end nothing: the write that meets
// them fails with a status instead, and the program goes on taking keys.
TEST(WriteFaultSignalTest, FileSizeLimitAndBrokenPipeLeaveTheProgramRunning) {
  Folder dir;
  e2e::TmuxPane pane("signal-write-faults");
  ASSERT_TRUE(pane.start("timeout --foreground 30 sh -c 'echo $$ >" + dir.file("pid") + "; exec " +
                         e2e::build_bin("tavkeys") + "'; echo ended $?; sleep 30"));
  ASSERT_TRUE(pane.wait_for("Press keys; Esc twice in a row ends")) << pane.screen();
  std::string pid = dir.wait("pid");
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(kill(std::stoi(pid), SIGXFSZ), 0);
  ASSERT_EQ(kill(std::stoi(pid), SIGPIPE), 0);
  pane.keys({"Up"});
  // The key's report proves the program outlived both signals, so the search for "ended" has to
  // come after it.
  EXPECT_TRUE(pane.wait_for("key  ascii 0   scan 72 ")) << pane.screen();
  EXPECT_EQ(pane.screen().find("ended"), std::string::npos) << pane.screen();
  pane.keys({"Escape"});
  pane.keys({"Escape"});
  EXPECT_TRUE(pane.wait_for("ended 0")) << pane.screen();
}

TEST(SuspendTest, CtrlZGivesTheTerminalBackAndFgRepaints) {
  Folder dir;
  e2e::TmuxPane pane("suspend");
  // The interactive shell, and tavkeys in it, are bounded by the pane's
  // timeout; timeout's own job control would get in the way of Ctrl-Z here.
  ASSERT_TRUE(pane.start("PS1='$ ' exec bash --norc --noprofile -i"));
  pane.literal("stty -g >" + dir.file("before") + "; " + e2e::build_bin("tavkeys"));
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("Press keys; Esc twice in a row ends")) << pane.screen();

  pane.keys({"C-z"});
  // The shell prints this once the job has stopped, so the flags below are read after the program
  // let go of the terminal.
  ASSERT_TRUE(pane.wait_for("Stopped")) << pane.screen();
  EXPECT_EQ(pane.format("#{mouse_sgr_flag}"), "0");
  EXPECT_EQ(pane.format("#{cursor_flag}"), "1");
  // Clearing removes the old picture, so the text awaited after fg can only come from a repaint.
  pane.literal("clear; stty -g >" + dir.file("stopped"));
  pane.keys({"Enter"});
  ASSERT_FALSE(dir.wait("stopped").empty());
  EXPECT_EQ(dir.read("stopped"), dir.read("before"));
  EXPECT_EQ(pane.screen().find("Press keys"), std::string::npos);

  pane.literal("fg");
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for("Press keys; Esc twice in a row ends")) << "repainted on continuing\n" << pane.screen();
  EXPECT_TRUE(pane.wait_for("Mouse: 2 buttons"));
  EXPECT_EQ(pane.format("#{mouse_sgr_flag}"), "1");
  pane.keys({"Up"});
  EXPECT_TRUE(pane.wait_for("key  ascii 0   scan 72 ")) << "keys arrive again\n" << pane.screen();
  pane.keys({"Escape"});
  pane.keys({"Escape"});
}

TEST(ResizeTest, SmallTerminalShowsANoticeUntilItIsLargeEnough) {
  e2e::TmuxPane pane("resize");
  ASSERT_TRUE(pane.start("timeout --foreground 60 " + e2e::build_bin("tavkeys") + "; sleep 30"));
  ASSERT_TRUE(pane.wait_for("Press keys; Esc twice in a row ends")) << pane.screen();
  pane.resize(70, 20);
  EXPECT_TRUE(pane.wait_for("Tavlo needs a terminal of at least 80 x 24; this one is 70 x 20")) << pane.screen();
  EXPECT_EQ(pane.screen().find("Press keys"), std::string::npos);
  // Sent while only the notice is showing; its report is looked for once the picture is back.
  pane.keys({"Up"});
  // Wide enough but one row short, which tests the height limit by itself and shows that the
  // notice follows each new size.
  pane.resize(80, 23);
  EXPECT_TRUE(pane.wait_for("this one is 80 x 23")) << pane.screen();
  // 24 rows: the picture without its top row, row 3 of the screen on row 2.
  pane.resize(80, 24);
  // Both conditions are tested on one capture, and that same capture is examined below, so a
  // half-finished repaint is not mistaken for the result.
  std::optional<std::string> short_one = pane.wait_until([](const std::string& shown) {
    return shown.find("Tavlo needs") == std::string::npos && shown.find("Press keys") != std::string::npos;
  });
  ASSERT_TRUE(short_one) << pane.screen();
  // Row 2 starts after the first newline; the 36 characters compared are one leading blank and the
  // 35 of the text.
  std::size_t second_row = short_one->find('\n') + 1;
  EXPECT_EQ(short_one->substr(second_row, 36), " Press keys; Esc twice in a row ends") << *short_one;
  pane.resize(100, 30);
  EXPECT_TRUE(pane.wait_for("Press keys; Esc twice in a row ends")) << pane.screen();
  EXPECT_TRUE(pane.wait_for("key  ascii 0   scan 72 ")) << "keys taken while small are kept\n" << pane.screen();
  EXPECT_EQ(pane.screen().find("Tavlo needs"), std::string::npos);
}

}  // namespace
