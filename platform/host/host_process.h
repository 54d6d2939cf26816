// Child programs and key input of a host program that shares its terminal
// with the programs it starts (the launcher player and the command interpreter).
#pragma once

#include <cstddef>
#include <string>

namespace host {

// What children wrote on their standard error, kept instead of shown: at
// most the last kKeptBytes of it, from the start of a line where a line end
// lies in reach, so that a child that writes without end costs neither
// memory nor disk.
struct KeptOutput {
  static constexpr std::size_t kKeptBytes = 16384;
  std::string text;
  std::size_t left_out = 0;  // bytes written before text that were not kept
};

// Starts the host program at path with argv (argv[0] first, null-terminated)
// and the process's environment, and waits for its end; interrupt and quit
// keys reach only the child meanwhile. Gives its exit code, 128 + the signal
// that ended it, or -1 with errno saying why when it could not be started
// (also when an ending signal has come, see below: then nothing is started).
// With error_output, the child's standard error goes there (after what it
// holds) instead of to this program's, until the child ends.
//
// The child gets a hang-up signal when this program ends before it, even
// by SIGKILL. Every ending signal (platform/host/ending_signals.h) but the
// interrupt and quit keys' that comes while the child runs is passed on to the child, and
// the wait goes on until the child ends. Then, in a program that has not
// called catch_ending_signals, the signal ends this program too, as it would
// have at once.
int run_and_wait(const char* path, char* const argv[], KeptOutput* error_output = nullptr);

// From now on the ending signals (those not ignored when the program
// started) are recorded instead of ending the program, so that it can end in
// order: ending_signal() says which came, and a blocking wait that such a
// signal interrupts returns with EINTR. A fault signal sent by another
// process is one of them; a fault of the program's own (own_fault in
// platform/host/ending_signals.h) still ends it at once, after restore of
// on_own_fault (async-signal-safe) has run, by what took the signal before.
void catch_ending_signals();
void on_own_fault(void (*restore)());
int ending_signal();  // the last ending signal that came; 0 when none has

// Waits until standard input can be read (a byte or its end); false when
// an ending signal came first (after catch_ending_signals).
bool wait_for_input();

// Reads away the rest of one key's escape sequence from standard input: the
// bytes that follow each other within 30 ms.
void drain_key_tail();

}  // namespace host
