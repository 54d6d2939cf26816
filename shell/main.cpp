// TAVPICK: the menu shell.
#include "platform/program.h"
#include "shell/shell.h"
#include "tavlo_version.h"

// Holds the usage and version texts and hands control to the shell. TAVLO_VERSION is joined to the
// literals beside it at compile time, so it must itself be a string literal.
const ProgramAbout program_about = {
    "Usage: TAVPICK.EXE [ /HEADER1 /HEADER2]\n"
    "The menu shell. The launcher (TAVLOOP) starts it with the two header lines\n"
    "of the menu screen on its command line; started by hand it shows its menus\n"
    "but runs nothing until the launcher runs the batch file it leaves behind.\n"
    "Settings: MENUFILE (menu folder), MENUTEMP (hand-off folder), TAVSCRN=MONO,\n"
    "TAVKEY (scramble key), TAVREADER=1 (for a screen reader); on a host also\n"
    "TAVDRIVES (drive letters).\n"
    "  --help     show this text\n"
    "  --version  show the version\n",
    "TAVPICK " TAVLO_VERSION "\n",
};

// RunShell's result is passed on unchanged.
int program_main() { return shell::RunShell(); }
