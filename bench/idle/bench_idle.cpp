// Idle CPU of a program waiting for a key on the terminal backend: runs the
// program (tavkeys unless another is named) on a pseudo-terminal of 80 x 25,
// lets it settle, then measures the CPU time it uses over 10 seconds of no
// input, and the bytes it sends to the terminal meanwhile.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kSettleMs = 1000;
constexpr int kMeasureMs = 10000;

long long now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// CPU time the process has used, in nanoseconds (scheduler statistics when
// the kernel keeps them, else user and system clock ticks).
long long cpu_ns(pid_t pid) {
  std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  if (sched >> ns) return ns;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  long long utime = 0;
  long long stime = 0;
  for (int i = 1; i <= 15 && stat >> field; ++i) {
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) stime = std::atoll(field.c_str());
  }
  return (utime + stime) * (1000000000LL / sysconf(_SC_CLK_TCK));
}

// Reads what the program sends for ms milliseconds; the byte count.
long long drain(int master, int ms) {
  long long bytes = 0;
  long long end = now_ms() + ms;
  char buf[4096];
  for (long long left = ms; left > 0; left = end - now_ms()) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    bytes += n;
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 1 ? argv[1] : TAVLO_TAVKEYS;
  winsize size{25, 80, 0, 0};
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("bench_idle: forkpty");
    return 1;
  }
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  drain(master, kSettleMs);
  long long before = cpu_ns(pid);
  long long bytes = drain(master, kMeasureMs);
  long long after = cpu_ns(pid);
  bool alive = waitpid(pid, nullptr, WNOHANG) == 0;
  kill(pid, SIGTERM);
  drain(master, 200);
  waitpid(pid, nullptr, 0);
  close(master);
  if (!alive) {
    std::fprintf(stderr, "bench_idle: %s ended before the measurement was done\n", program);
    return 1;
  }
  double percent = static_cast<double>(after - before) / (kMeasureMs * 1e6) * 100.0;
  std::printf("idle CPU in key wait: %.3f%% of a core (goal < 1%%)\n", percent);
  std::printf("bytes sent to the terminal while idle: %lld\n", bytes);
  return 0;
}
