// The entry point of every program that runs on the seam.
//
// The backend owns the process: it sets the machine up, calls program_main
// and, when that returns, ends the program with its result through
// pc::program_exit, so the machine is always put back.
#pragma once

int program_main();
