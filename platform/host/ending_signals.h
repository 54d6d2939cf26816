// The signals whose default action ends the process and that come from
// outside the program's own code: hang-up, termination, the interrupt and
// quit keys, the user and timer signals, the CPU and file size limits, a
// closed pipe, I/O and power, and the real-time signals. The faults of the
// program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP,
// SIGSYS) are not among them.
#pragma once

#include <signal.h>

namespace host_process {

inline constexpr int kEndingSignals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Calls take(sig) for each ending signal.
template <typename Take>
void each_ending_signal(Take take) {
  for (int sig : kEndingSignals) take(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take(sig);
}

}  // namespace host_process
