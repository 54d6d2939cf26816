// What the kernel counts for a running process, read from /proc.
#pragma once

#include <sys/types.h>

namespace bench_shell {

struct ProcStats {
  double cpu_ms = -1;          // user + system time so far
  long wakeups = -1;           // voluntary context switches so far: each sleep that ended
  long peak_kib = -1;          // VmHWM: the largest resident set so far
};

ProcStats ReadProcStats(pid_t pid);  // fields stay -1 when /proc could not be read

// True when the process sleeps in a wait for input: poll, select, epoll or a
// read of standard input. False while it runs, sleeps for another reason
// (a timed sleep, a full terminal), or when /proc cannot tell.
bool WaitingForInput(pid_t pid);

}  // namespace bench_shell
