#include "bench/shell/proc_stats.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace bench_shell {

namespace {

// utime and stime, fields 14 and 15 of /proc/<pid>/stat; the command name
// in field 2 may hold blanks, so counting starts after its closing ")".
double CpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  std::size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index == 14) utime = std::stoull(field);
    if (index == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The system calls a program blocks in while it waits for a key.
constexpr long kInputWaits[] = {
#ifdef SYS_poll
    SYS_poll,
#endif
#ifdef SYS_select
    SYS_select,
#endif
#ifdef SYS_epoll_wait
    SYS_epoll_wait,
#endif
    SYS_ppoll, SYS_pselect6, SYS_epoll_pwait};

}  // namespace

ProcStats ReadProcStats(pid_t pid) {
  ProcStats stats;
  stats.cpu_ms = CpuMs(pid);
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string name;
  long value;
  while (in >> name) {
    if (name == "VmHWM:" && in >> value) stats.peak_kib = value;
    else if (name == "voluntary_ctxt_switches:" && in >> value) stats.wakeups = value;
    else in.ignore(1 << 16, '\n');
  }
  return stats;
}

bool WaitingForInput(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string number, first_argument;
  if (!(in >> number >> first_argument) || number == "running") return false;
  const long call = std::stol(number);
  if (call == SYS_read) return std::stoul(first_argument, nullptr, 16) == 0;
  for (long wait : kInputWaits)
    if (call == wait) return true;
  return false;
}

}  // namespace bench_shell
