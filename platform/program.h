// The entry point of every program that runs on the seam.
//
// The backend owns the process: it sets the machine up, calls program_main
// and, when that returns, ends the program with its result through
// pc::program_exit, so the machine is always put back.
#pragma once

int program_main();

// What a program answers to "--help" and "--version" given as its only
// argument. A program that defines program_about has the backend print the
// text and end before anything else runs; one that does not gets no answer.
struct ProgramAbout {
  const char* usage;    // the whole --help text, ending in a line end
  const char* version;  // the --version line, such as "TAVPICK 1.24.0\n"
};
extern const ProgramAbout program_about;
