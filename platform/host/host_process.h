// Child programs and key input of a host program that shares its terminal
// with the programs it starts (the launcher player and the command interpreter).
#pragma once

namespace host_process {

// Starts the host program at path with argv (argv[0] first, null-terminated)
// and the process's environment, and waits for its end; interrupt and quit
// keys reach only the child meanwhile. Gives its exit code, 128 + the signal
// that ended it, or -1 when it could not be started.
int run_and_wait(const char* path, char* const argv[]);

// Reads away the rest of one key's escape sequence from standard input: the
// bytes that follow each other within 30 ms.
void drain_key_tail();

}  // namespace host_process
