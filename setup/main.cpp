// TAVSETUP.EXE: writes the launcher TAVLOOP.COM (and TAVLOOP.TAB with /SRC)
// in the current directory, with the two header lines typed in. The host
// program's entry is host/main.cpp.
#include "platform/program.h"
#include "setup/flow.h"
#include "setup/held_image.h"
#include "tavlo_version.h"

const ProgramAbout program_about = {
    "Usage: tavsetup [/SRC]\n"
    "Asks for the two header lines of the menu screen and writes the launcher\n"
    "TAVLOOP.COM into the current directory, with the lines built in.\n"
    "  /SRC       also write the launcher's steps as the script TAVLOOP.TAB\n"
    "  --help     show this text\n"
    "  --version  show the version\n",
    "tavsetup " TAVLO_INSTALLER_VERSION "\n",
};

// The fields take every character the field editor takes but the batch
// characters (core/batch_text.h), "/" included.
int program_main() { return setup::run_installer(setup::held_pieces()); }
