#include "tests/e2e/cycle/installation.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/pacing.h"
#include "tests/support/tmux_pane.h"

namespace cycle {
namespace {

// The menus of the tests: a top menu with a sub-menu and a program that does
// not pause; the sub-menu asks for a parameter and pauses, and has a second
// entry that leaves a mark when its batch runs.
constexpr char kMenus[] = R"(
[menu.MAIN]

[[menu.MAIN.entry]]
text = "Tools"
description = "The tools menu"
submenu = "TOOLS"

[[menu.MAIN.entry]]
text = "Quick Look"
description = "Shows the probe file and comes straight back"
location = 'W:\DATA'
command = "cat probe.txt"

[menu.TOOLS]

[[menu.TOOLS.entry]]
text = "Show a File"
description = "Shows the file you name"
location = 'W:\DATA'
command = "cat"
prompt = "File to show"
pause = true

[[menu.TOOLS.entry]]
text = "Leave a Mark"
description = "Touches batch-ran"
location = 'W:\DATA'
command = "touch batch-ran"
)";

void write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Environment lines of the launcher and the shell: the work folder as W:,
// the chosen settings, nothing else of the caller's.
std::string environment(const test_support::Installation& install, const LauncherSettings& settings) {
  std::string lines =
      "cd " + e2e::quoted(install.root()) + " || exit 1; unset COMSPEC MENUFILE MENUTEMP TAVKEY TAVSCRN XDG_RUNTIME_DIR; ";
  lines += "export TAVDRIVES=" + e2e::quoted("W=" + install.root()) + " MENUPROG=" +
           e2e::quoted(settings.menuprog.empty() ? bin_as_dos_path() : settings.menuprog) + "; ";
  if (settings.menufile) lines += "export MENUFILE=" + e2e::quoted(*settings.menufile) + "; ";
  if (settings.menutemp) lines += "export MENUTEMP=" + e2e::quoted(*settings.menutemp) + "; ";
  if (settings.runtime_dir) lines += "export XDG_RUNTIME_DIR=" + e2e::quoted(*settings.runtime_dir) + "; ";
  if (settings.term) lines += "export TERM=" + e2e::quoted(*settings.term) + "; ";
  return lines;
}

}  // namespace

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string bin_as_dos_path() {
  std::string path = "C:" + std::string(TAVLO_BIN_DIR);
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

test_support::InstallationLayout layout() {
  return {.name = "tvcycle", .short_path = true, .menus = "MENUS", .hand_off = "TEMP", .others = {"DATA", "EMPTY"}};
}

bool furnish(const test_support::Installation& install, std::string& report) {
  write_text(install.host("DATA/probe.txt"), std::string(kProbeText) + "\n");
  write_text(install.host("menus.toml"), kMenus);
  e2e::Shell run = e2e::run("timeout 20 " + e2e::quoted(e2e::build_bin("tavmenu")) + " compile " +
                            e2e::quoted(install.host("menus.toml")) + " " + e2e::quoted(install.host("MENUS")) + " 2>&1");
  report = run.output;
  return run.status == 0 && install.write_launcher(kHeader1, kHeader2, report);
}

InstallerRun type_into_installer(const test_support::Installation& install, const std::string& next_output) {
  InstallerRun result;
  e2e::TmuxPane pane("cycle-1");
  std::string then = next_output.empty() ? "" : "echo " + e2e::quoted(next_output) + "; ";
  if (!pane.start("cd " + e2e::quoted(install.root()) + " && timeout --foreground 30 " + e2e::quoted(e2e::build_bin("tavsetup")) +
                  "; code=$?; " + then + "echo $code > setup-exit; sleep 60"))
    return result;
  if (pane.wait_for("Enter the first header line", e2e::kWaitMs)) {
    e2e::type_into(pane, kHeader1);
    pane.keys({"Enter"});
    if (pane.wait_for("Enter the second header line", e2e::kWaitMs)) {
      e2e::type_into(pane, kHeader2);
      pane.keys({"Enter"});
      // The exit code goes into a file: anything written on the pane after
      // the installer, other than what then writes, would move its screen.
      result.finished = e2e::wait_until([&] { return read_text(install.host("setup-exit")) == "0\n"; });
      if (!next_output.empty()) result.finished = result.finished && pane.wait_for(next_output, e2e::kWaitMs);
    }
  }
  result.screen = pane.screen();
  return result;
}

void put_editor_stand_in(const test_support::Installation& install) {
  std::string path = install.host("TEMP/TAVEDIT.EXE");
  write_text(path,
             "#!/bin/sh\n"
             "# Stand-in configuration program: records the words it was given\n"
             "# and the files of the hand-off folder while it runs.\n"
             "printf '%s' \"$*\" > " + e2e::quoted(install.host("editor-words")) + "\n"
             "for f in \"$(dirname \"$0\")\"/*; do\n"
             "  case \"$f\" in *[Mm][Ee][Nn][Uu]\\$\\$.[Bb][Aa][Tt]) cat \"$f\" > " + e2e::quoted(install.host("editor-batch")) + ";; esac\n"
             "done\n"
             "ls -A \"$(dirname \"$0\")\" > " + e2e::quoted(install.host("editor-saw")) + "\n");
  ::chmod(path.c_str(), 0700);
}

void put_editor(const test_support::Installation& install) {
  std::filesystem::create_symlink(e2e::build_bin("TAVEDIT.EXE"), install.host("TEMP/TAVEDIT.EXE"));
}

std::string launcher_command(const test_support::Installation& install, const LauncherSettings& settings) {
  // The pane's own output is copied into a log first, so that what a later
  // repaint covers can still be read in the order it was written.
  return environment(install, settings) + "timeout 5 tmux pipe-pane -o " + e2e::quoted("cat >> " + e2e::quoted(install.host("pane.log"))) +
         "; timeout --foreground 90 " + e2e::quoted(e2e::build_bin("tavloop")) +
         " TAVLOOP.COM; echo CYCLE-EXIT=$?; sleep 60";
}

std::string shell_command(const test_support::Installation& install) {
  return environment(install, {}) + "timeout --foreground 60 " + e2e::quoted(e2e::build_bin("TAVPICK.EXE")) +
         " /Old /Run; echo SHELL-EXIT=$?; sleep 60";
}

}  // namespace cycle
