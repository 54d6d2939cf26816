// tavsetup: writes the launcher TAVLOOP.COM (and TAVLOOP.TAB with /SRC) in
// the current directory, with the two header lines typed in, or given on
// the command line when there is no terminal to type them into.
#include "platform/host/host_env.h"
#include "platform/program.h"
#include "setup/flow.h"
#include "setup/held_image.h"
#include "setup/host/scripted.h"
#include "tavlo_version.h"

const ProgramAbout program_about = {
    "Usage: tavsetup [/SRC]\n"
    "       tavsetup --line1 TEXT --line2 TEXT [/SRC]\n"
    "Asks for the two header lines of the menu screen and writes the launcher\n"
    "TAVLOOP.COM into the current directory, with the lines built in.\n"
    "  /SRC              also write the launcher's steps as the script TAVLOOP.TAB\n"
    "  --line1, --line2  take the header lines from here and ask nothing: no\n"
    "                    terminal is needed. Each holds at most 50 characters\n"
    "                    of codes 32 to 127, no \"/\" and none of < > | %, as the\n"
    "                    fields take them\n"
    "  --help            show this text\n"
    "  --version         show the version\n"
    "Exit status: 0 done, 1 a file could not be written, 2 the command line was\n"
    "not understood or a header line was refused.\n",
    "tavsetup " TAVLO_INSTALLER_VERSION "\n",
};

// The shell cuts its command tail at each "/", so a header line that held
// one would be shown cut in two: the fields refuse it.
int program_main() {
  const std::vector<std::string>& args = host::arguments();
  if (setup::wants_lines_given(args)) return setup::run_with_lines_given(args, setup::held_pieces());
  return setup::run_installer(setup::held_pieces(), setup::kLineSeparatorText);
}
