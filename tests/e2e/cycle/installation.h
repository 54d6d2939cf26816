// A throw-away Tavlo installation for tests of the whole cycle on this host:
// a work folder that drive W: maps, menus compiled by tavmenu, a private
// hand-off folder, and TAVLOOP.COM written by the installer typed into in a
// private tmux server. The folder goes when the object goes.
#pragma once

#include <optional>
#include <string>

#include "tests/support/installation.h"

namespace cycle {

inline constexpr char kHeader1[] = "Acme Corp";    // typed into the installer's first field
inline constexpr char kHeader2[] = "Main Office";  // and into its second
inline constexpr char kProbeText[] = "PROBE-CONTENT-42";  // the contents of W:\DATA\probe.txt

struct InstallerRun {
  bool finished = false;  // the installer ended by itself with exit code 0
  std::string screen;     // its second screen as it was left
};

// How the launcher is started: unset values stay out of its environment.
struct LauncherSettings {
  std::optional<std::string> menutemp = "W:\\TEMP";  // MENUTEMP
  std::optional<std::string> menufile = "W:\\MENUS";  // MENUFILE
  std::string menuprog;                              // MENUPROG; empty: the build's bin folder as a C: path
  std::optional<std::string> runtime_dir;            // XDG_RUNTIME_DIR (host path)
  std::optional<std::string> term;                   // TERM; unset: the pane's own
};

class Installation {
 public:
  Installation();   // work folder with MENUS, TEMP (0700), DATA (probe.txt) and EMPTY, removed when it goes
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  bool ready() const { return base_.ok(); }                // the work folder exists
  std::string host(const std::string& relative) const;     // host path inside the work folder
  bool compile_menus(std::string& report) const;           // MAIN.MNU and TOOLS.MNU into MENUS through tavmenu
  // tavsetup in the work folder, both lines typed; next_output: a line that
  // echo prints after it ends, and the screen is read once the pane shows it
  // (the terminal may show a program's output later than the program ends).
  InstallerRun run_installer(const std::string& next_output = "") const;
  void put_editor_stand_in() const;                        // TAVEDIT.EXE in TEMP: records its words, the launch batch and what TEMP held
  void put_editor() const;                                 // TAVEDIT.EXE in TEMP: a link to the build's menu editor
  std::string launcher_command(const LauncherSettings& settings) const;  // sh line: tavloop, then "CYCLE-EXIT=<code>"
  std::string shell_command() const;                       // sh line: TAVPICK.EXE alone, with the launcher's settings

 private:
  std::string environment(const LauncherSettings& settings) const;  // sh lines that set up the variables
  test_support::Installation base_;
};

std::string bin_as_dos_path();               
std::string read_text(const std::string& path);  // a file's bytes; "" when it cannot be read  // the build's bin folder as a C: path (C: is the host root)

}  // namespace cycle
