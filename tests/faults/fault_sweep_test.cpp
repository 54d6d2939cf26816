// The main flows with each of their file operations failing in turn: a
// launch, a password launch, the configuration program hand-off, the
// installer's writes and the menu editor's save. For every failure: the program ends as it should (no
// crash, no endless wait), the flow's files are complete or absent (never
// half-written), the files that were there before are as they were, and a
// failure that the flow must report shows its message.
//
// A flow is one entry of the table in Flows(): its files and keys, the
// program it runs, and what a complete run leaves behind.
#include <dirent.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "platform/headless/headless.h"
#include "platform/pc.h"
#include "setup/flow.h"
#include "shell/shell.h"
#include "tavloop_hex.h"
#include "tests/shell/scenario.h"

namespace shell_test {
namespace {

// Every file under the machine's drive C:, host path below the root to bytes.
using Files = std::map<std::string, std::string>;

void Collect(const std::string& root, const std::string& below, Files& files) {
  DIR* dir = opendir((root + below).c_str());
  if (!dir) return;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = below + "/" + name;
    struct stat st;
    if (lstat((root + path).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      Collect(root, path, files);
    } else {
      FILE* f = fopen((root + path).c_str(), "rb");
      std::string bytes;
      char buf[4096];
      std::size_t n;
      while (f && (n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
      if (f) fclose(f);
      files[path] = bytes;
    }
  }
  closedir(dir);
}

Files AllFiles() {
  Files files;
  Collect(headless::host_root(), "", files);
  return files;
}

// What a failure of an operation on a file must show: the operation and
// name start the failed operation's description, and the message for the
// failing status appears on the screen.
struct Report {
  std::string operation;                  // such as "create C:\\TEMP\\"
  std::string (*message)(pc::Status status);
};

struct Flow {
  const char* name;
  std::function<void(ShellScenario&)> prepare;  // files and keys on a fresh machine
  int (*program)();
  Files made;                                   // what a complete run adds or changes, by host path
  std::vector<Report> reports;
  int shot_after_ms;                            // when the failure message is on the screen, from the run's start
};

int Installer() { return setup::run_installer(std::span<const char* const>(launcher_image::kPieces)); }

// The shell flows share one menu: a plain entry with a pause, an entry with
// a password, and the configuration program beside the hand-off files.
void ShellFiles(ShellScenario& s) {
  s.WriteMenu("MAIN.MNU", ShellScenario::Menu({
                              {'A', "Word Processing", "WP", "F:\\APPS\\WP", "", "Y"},
                              {'B', "Payroll", "PAY", "C:\\PAY", "Wages", "N", "N", "", "SECRET"},
                          }));
  s.WriteHost("C:\\TEMP\\TAVEDIT.EXE", "");
  s.WriteHost("C:\\MENUS\\NOTES.TXT", "kept as it is\r\n");
}

std::string Scrambled(const ShellScenario& s, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += s.Scrambled(line) + "\r\n";
  return bytes;
}

std::string HandOffMessage(pc::Status) { return "Cannot write the hand-off files"; }
std::string EditorMissingMessage(pc::Status) { return "Configuration Program not available"; }
// The installer names a full disk apart from every other failure.
std::string InstallerMessage(pc::Status status) {
  return status == pc::kWriteFault ? "Disk full" : "Path/File access error";
}

std::string EditorSaveMessage(pc::Status) { return "Cannot write MAIN.MNU"; }

// The editor's menu: entry A as it is before and after the save.
menu::MenuTable EditorMenu(const std::string& text) {
  menu::MenuTable table;
  table.clear();
  table.items[0].text.set(text);
  table.items[0].location.set("C:\\");
  table.items[0].command.set("old");
  table.parent_name.assign("None");
  return table;
}

// The bytes of a menu file as the menu-file module writes them.
std::string MenuBytes(const ShellScenario& s, const menu::MenuTable& table) {
  std::vector<std::string> lines;
  for (const menu::MenuItem& item : table.items)
    for (int f = 0; f < menu::kItemFields; ++f) lines.emplace_back(item.field_view(f));
  lines.emplace_back(table.parent_name.view());
  lines.emplace_back(table.parent_title.view());
  return Scrambled(s, lines);
}

const std::vector<Report> kHandOffReports = {
    {"create C:\\TEMP\\$", HandOffMessage},
    {"write C:\\TEMP\\$", HandOffMessage},
    {"close C:\\TEMP\\$", HandOffMessage},
};

// The installer's files: an old launcher and script that a failed write must
// leave as they were.
const std::string kOldProgram = "old launcher";
const std::string kOldScript = "old script\r\n";

std::vector<Flow> Flows(const ShellScenario& s, const std::string& new_program, const std::string& new_script) {
  const std::vector<std::string> state = {"MAIN.MNU", "Main Menu", "C:", "\\"};
  std::vector<Flow> flows = {
      {"launch",
       [](ShellScenario& t) {
         ShellFiles(t);
         t.Type("a");
       },
       shell::RunShell,
       {{"/TEMP/$$menu$$.bat",
         "echo off\r\ncls\r\necho Loading Word Processing...\r\nF:\r\ncd \\APPS\\WP          \r\nWP  \r\n"},
        {"/TEMP/$return$.fil", Scrambled(s, state)},
        {"/TEMP/$PAUSE$.FIL", ""}},
       kHandOffReports,
       1900},
      {"password launch",
       [](ShellScenario& t) {
         ShellFiles(t);
         t.Type("bsecret");
         t.Key(key::kEnter);
       },
       shell::RunShell,
       {{"/TEMP/$$menu$$.bat",
         "echo off\r\ncls\r\necho Loading Payroll...\r\nC:\r\ncd \\PAY" + std::string(14, ' ') + "\r\nPAY  \r\n"},
        {"/TEMP/$return$.fil", Scrambled(s, state)}},
       kHandOffReports,
       4700},
      {"configuration program hand-off",
       [](ShellScenario& t) {
         headless::set_command_tail(" /Sales" + std::string(45, ' ') + " /Floor 2" + std::string(43, ' '));
         ShellFiles(t);
         t.Key(0, scan::Alt('C'));
       },
       shell::RunShell,
       {{"/TEMP/$$menu$$.bat",
         "echo off\r\ncls\r\necho Loading Configuration Program...\r\n%menutemp%\\TAVEDIT /Sales /Floor 2\r\n"},
        {"/TEMP/$return$.fil", Scrambled(s, state)}},
       [] {
         std::vector<Report> reports = kHandOffReports;
         reports.push_back({"find_first C:\\TEMP\\TAVEDIT.EXE", EditorMissingMessage});
         return reports;
       }(),
       1900},
      {"menu editor save",
       [](ShellScenario& t) {
         t.WriteMenu("MAIN.MNU", EditorMenu("Old"));
         t.WriteHost("C:\\MENUS\\NOTES.TXT", "kept as it is\r\n");
         // Entry A's text becomes "New" in the form, F2 accepts it, F2 saves.
         // Then, whatever came of it, the editor is left without saving.
         uint32_t at = 1000;
         auto press = [&at](uint8_t ascii, uint8_t code) {
           headless::key_at(at, ascii, code);
           at += 400;
         };
         press(key::kEnter, scan::kEnter);
         press(key::kTab, scan::kTab);
         for (int i = 0; i < 3; ++i) press(key::kBackspace, scan::kBackspace);
         for (char c : std::string("New")) press(static_cast<uint8_t>(c), 0);
         press(0, scan::F(2));
         press(0, scan::F(2));
         at += 3500;  // the message after the save goes by itself
         for (int i = 0; i < 2; ++i) {
           press(key::kEsc, scan::kEsc);
           press('d', scan::LetterKey('d'));
         }
       },
       editor::RunEditor,
       {{"/MENUS/MAIN.MNU", MenuBytes(s, EditorMenu("New"))}},
       {{"create C:\\MENUS\\MAIN.$", EditorSaveMessage},
        {"write C:\\MENUS\\MAIN.$", EditorSaveMessage},
        {"close C:\\MENUS\\MAIN.$", EditorSaveMessage},
        {"rename C:\\MENUS\\MAIN.$", EditorSaveMessage}},
       4900},
      {"installer",
       [](ShellScenario& t) {
         t.WriteHost("C:\\TAVLOOP.COM", kOldProgram);
         t.WriteHost("C:\\TAVLOOP.TAB", kOldScript);
         headless::set_command_tail(" /SRC");
         headless::text_at(1000, "Sales");
         headless::key_at(1100, key::kEnter, scan::kEnter);
         headless::text_at(2000, "Floor 2");
         headless::key_at(2100, key::kEnter, scan::kEnter);
         headless::key_at(5000, 'x', scan::LetterKey('x'));  // answers "Hit any key" after a failure
       },
       Installer,
       {{"/TAVLOOP.COM", new_program}, {"/TAVLOOP.TAB", new_script}},
       {{"create TAVLOOP", InstallerMessage},
        {"write TAVLOOP", InstallerMessage},
        {"close TAVLOOP", InstallerMessage},
        {"rename TAVLOOP", InstallerMessage}},
       4000},
  };
  return flows;
}

bool ScreenShows(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (screen.row(row).find(text) != std::string::npos) return true;
  return false;
}

class FaultSweep : public ShellScenario {
 protected:
  // One run of a flow on a fresh machine with operation n (0: none) failing.
  struct Run {
    int code;
    uint32_t operations;  // file operations of the run
    std::string failed;
    Files before;
    Files after;
    bool shown = false;  // the program still ran when the failure message was due
    Files while_shown;   // the files then: the shell's exit removes hand-off files anyway
    Screen screen;
  };

  Run RunFlow(const Flow& flow, uint32_t n, pc::Status status) {
    SetUp();
    flow.prepare(*this);
    Run run;
    run.before = AllFiles();
    t_ = static_cast<uint32_t>(flow.shot_after_ms);
    int shot = Snap(0);
    Do(t_, [&run] {
      run.shown = true;
      run.while_shown = AllFiles();
    });
    if (flow.program == shell::RunShell) {
      Wait(6000);
      Key(0, scan::Alt('X'));
    }
    headless::fail_file_operation(n, status);
    run.code = headless::run(flow.program);
    run.operations = headless::file_operations();
    run.failed = headless::failed_operation();
    headless::fail_file_operation(0, pc::kOk);
    run.after = AllFiles();
    run.screen = Shot(shot);
    return run;
  }

  // The flow's files all complete, or none of them there; files of before
  // as they were unless the flow replaces them.
  static void CheckFiles(const Flow& flow, const Run& run, const Files& after, const std::string& what) {
    bool all = true, none = true;
    for (const auto& [path, bytes] : flow.made) {
      auto found = after.find(path);
      bool complete = found != after.end() && found->second == bytes;
      all = all && complete;
      auto old = run.before.find(path);
      bool untouched = old != run.before.end() ? (found != after.end() && found->second == old->second)
                                               : found == after.end();
      none = none && untouched;
      EXPECT_TRUE(complete || untouched) << what << ": " << path << " half-written";
    }
    if (flow.program == shell::RunShell) {
      EXPECT_TRUE(all || none) << what << ": some hand-off files without the rest";
    }
    for (const auto& [path, bytes] : run.before) {
      if (flow.made.count(path)) continue;
      auto found = after.find(path);
      ASSERT_NE(found, after.end()) << what << ": " << path << " removed";
      EXPECT_EQ(found->second, bytes) << what << ": " << path << " changed";
    }
    for (const auto& [path, bytes] : after)
      EXPECT_TRUE(run.before.count(path) || flow.made.count(path)) << what << ": " << path << " left behind";
  }
};

TEST_F(FaultSweep, EveryFileOperationOfTheMainFlowsFailsInTurn) {
  // The installer's new files, from a run without faults.
  std::vector<Flow> plain = Flows(*this, "", "");
  Run clean = RunFlow(plain.back(), 0, pc::kOk);
  const std::string new_program = clean.after["/TAVLOOP.COM"];
  const std::string new_script = clean.after["/TAVLOOP.TAB"];
  ASSERT_EQ(new_program.size(), 3295u);
  ASSERT_NE(new_script, kOldScript);

  for (const Flow& flow : Flows(*this, new_program, new_script)) {
    Run reference = RunFlow(flow, 0, pc::kOk);
    const uint32_t operations = reference.operations;
    SCOPED_TRACE(flow.name);
    EXPECT_EQ(reference.code, 0);
    for (const auto& [path, bytes] : flow.made) EXPECT_EQ(reference.after[path], bytes) << path;
    ASSERT_GT(operations, 0u);

    for (uint32_t n = 1; n <= operations; ++n)
      for (pc::Status status : {pc::kAccessDenied, pc::kWriteFault}) {
        Run run = RunFlow(flow, n, status);
        std::string what = std::string(flow.name) + ", operation " + std::to_string(n) + " (" + run.failed +
                           ") failing with " + std::to_string(status);
        EXPECT_NE(run.code, -1) << what << ": waits for ever";
        CheckFiles(flow, run, run.after, what + ", at the end");
        if (run.shown) CheckFiles(flow, run, run.while_shown, what + ", under the message");
        for (const Report& report : flow.reports) {
          if (run.failed.rfind(report.operation, 0) != 0) continue;
          std::string message = report.message(status);
          EXPECT_TRUE(ScreenShows(run.screen, message)) << what << ": no \"" << message << "\"";
          for (const auto& [path, bytes] : flow.made) {
            if (!run.before.count(path)) {
              EXPECT_FALSE(run.while_shown.count(path)) << what << ": " << path << " written";
            }
          }
        }
      }
  }
}

}  // namespace
}  // namespace shell_test
