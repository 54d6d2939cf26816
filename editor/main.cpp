// TAVEDIT: the menu editor that the shell hands over to.
#include "editor/editor.h"
#include "platform/program.h"
#include "tavlo_version.h"

// Gives the program its help and version texts as constant data, and an entry point that does
// nothing but run the editor and hand back its result.
const ProgramAbout program_about = {
    "Usage: TAVEDIT.EXE [FOLDER]\n"
    "The menu editor. The shell starts it from the launch batch on Alt-C, with\n"
    "the header lines on its command line, and it opens the menu that was on\n"
    "screen. Started by hand it opens MAIN.MNU of MENUFILE, or of FOLDER.\n"
    "F1 in the editor shows its keys (on a host, so does tavedit(1)).\n"
    "Settings: MENUFILE (menu folder), MENUTEMP (hand-off folder), TAVSCRN=MONO,\n"
    "TAVKEY (scramble key), TAVREADER=1 (for a screen reader); on a host also\n"
    "TAVDRIVES (drive letters).\n"
    "  --help     show this text\n"
    "  --version  show the version\n",
    "TAVEDIT " TAVLO_VERSION "\n",
};

// RunEditor's value is returned unaltered, so the program's result has to be decided there.
int program_main() { return editor::RunEditor(); }
