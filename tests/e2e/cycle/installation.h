// What the tests of the whole cycle add to a throwaway installation
// (tests/support/installation.h): a work folder that drive W: maps, holding
// MENUS, TEMP (0700), DATA (probe.txt) and EMPTY; menus compiled by tavmenu;
// TAVLOOP.COM with the header lines below; the installer typed into in a
// private tmux server, for the tests of that; stand-ins for the editor; and
// the launcher's command line for a pane.
#pragma once

#include <optional>
#include <string>

#include "tests/support/installation.h"

namespace cycle {

inline constexpr char kHeader1[] = "Acme Corp";    // the launcher's first header line
inline constexpr char kHeader2[] = "Main Office";  // and its second
inline constexpr char kProbeText[] = "PROBE-CONTENT-42";  // the contents of W:\DATA\probe.txt

// The work folder's layout: short, since the folder is typed into the
// 20-character location field through the W: drive, and messages that name
// it stay on one row.
test_support::InstallationLayout layout();

// probe.txt, MAIN.MNU and TOOLS.MNU (through tavmenu) and TAVLOOP.COM (through
// the installer) in the work folder; false with what went wrong in report.
bool furnish(const test_support::Installation& install, std::string& report);

struct InstallerRun {
  bool finished = false;  // the installer ended by itself with exit code 0
  std::string screen;     // its second screen as it was left
};

// tavsetup in the work folder, both header lines typed; next_output: a line
// that echo prints after it ends, and the screen is read once the pane shows
// it (the terminal may show a program's output later than the program ends).
InstallerRun type_into_installer(const test_support::Installation& install, const std::string& next_output = "");

// How the launcher is started: unset values stay out of its environment.
struct LauncherSettings {
  std::optional<std::string> menutemp = "W:\\TEMP";  // MENUTEMP
  std::optional<std::string> menufile = "W:\\MENUS";  // MENUFILE
  std::string menuprog;                              // MENUPROG; empty: the build's bin folder as a C: path
  std::optional<std::string> runtime_dir;            // XDG_RUNTIME_DIR (host path)
  std::optional<std::string> term;                   // TERM; unset: the pane's own
};

void put_editor_stand_in(const test_support::Installation& install);  // TAVEDIT.EXE in TEMP: records its words, the launch batch and what TEMP held
void put_editor(const test_support::Installation& install);           // TAVEDIT.EXE in TEMP: a link to the build's menu editor
// sh line: tavloop, then "CYCLE-EXIT=<code>".
std::string launcher_command(const test_support::Installation& install, const LauncherSettings& settings);
// sh line: TAVPICK.EXE alone, with the launcher's settings.
std::string shell_command(const test_support::Installation& install);

std::string bin_as_dos_path();                   // the build's bin folder as a C: path (C: is the host root)
std::string read_text(const std::string& path);  // a file's bytes; "" when it cannot be read

}  // namespace cycle
