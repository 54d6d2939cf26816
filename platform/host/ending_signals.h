// The signals whose default action ends the process. Those that come from
// outside the program's own code: hang-up, termination, the interrupt and
// quit keys, the user and timer signals, the CPU and file size limits, a
// closed pipe, I/O and power, and the real-time signals. And the faults
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS), which come
// of a fault of the program itself or are sent like any other: a handler
// tells the two apart with own_fault.
#pragma once

#include <signal.h>
#include <unistd.h>

namespace host {

inline constexpr int kEndingSignals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

inline constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

inline bool fault_signal(int sig) {
  for (int fault : kFaultSignals)
    if (sig == fault) return true;
  return false;
}

// A fault signal that the program's own code brought about: raised by the
// kernel at a faulting instruction (a positive si_code), or by the program
// itself (abort, raise). One sent by another process is not.
inline bool own_fault(int sig, const siginfo_t* info) {
  return fault_signal(sig) && info && (info->si_code > 0 || info->si_pid == getpid());
}

// Calls take(sig) for each ending signal, the faults among them.
template <typename Take>
void each_ending_signal(Take take) {
  for (int sig : kEndingSignals) take(sig);
  for (int sig : kFaultSignals) take(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take(sig);
}

}  // namespace host
