// The cost of many menu sessions on one machine: 200 sessions at once, each
// a tavloop playing TAVLOOP.COM with its menu shell idle on the top menu, in
// the 80 x 25 windows of one tmux server, each with a MENUTEMP folder of its
// own. Reports the proportional set size (shared pages divided among the
// processes that share them) of the shells, the launchers and the tmux
// server, and the CPU time each group uses over 10 idle seconds.
//
// Usage: bench_session [SESSIONS]
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/shell/installation.h"
#include "bench/shell/proc_stats.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSessions = 200;
constexpr auto kSettle = 1s;
constexpr auto kMeasure = 10s;
constexpr auto kStartLimit = 120s;  // for all sessions to reach their idle menu
constexpr double kGoalPssKib = 270;   // per shell, as measured when the shell was made
constexpr double kGoalCpuMs = 0.2;    // per shell over the 10 idle seconds

// CPU time of a process in nanoseconds, from the scheduler's statistics.
long long cpu_ns(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  return in >> ns ? ns : 0;
}

// Proportional set size in KiB.
long pss_kib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string name;
  long value = 0;
  while (in >> name) {
    if (name == "Pss:" && in >> value) return value;
    in.ignore(1 << 16, '\n');
  }
  return 0;
}

std::string field_of_stat(pid_t pid, int index) {  // a field of /proc/<pid>/stat after the command name
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::size_t close = line.rfind(')');
  if (close == std::string::npos) return "";
  std::string rest = line.substr(close + 2), field;
  std::size_t at = 0;
  for (int i = 3; i <= index; ++i) {
    std::size_t end = rest.find(' ', at);
    field = rest.substr(at, end - at);
    at = end + 1;
  }
  return field;
}

// The first child of a process, found by its parent's id; 0 when none.
pid_t child_of(pid_t parent) {
  DIR* proc = opendir("/proc");
  pid_t found = 0;
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    pid_t pid = std::atoi(entry->d_name);
    if (pid > 0 && field_of_stat(pid, 4) == std::to_string(parent)) {
      found = pid;
      break;
    }
  }
  if (proc) closedir(proc);
  return found;
}

std::string read_command(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class TmuxServer {
 public:
  TmuxServer() : socket_("tavlo-bench-session-" + std::to_string(getpid())) {}
  ~TmuxServer() { std::system((tmux() + " kill-server 2>/dev/null").c_str()); }

  bool window(const std::string& command, bool first) {
    std::string how = first ? " new-session -d -s bench -x 80 -y 25 " : " new-window -d -t bench ";
    return std::system((tmux() + how + "'" + command + "'").c_str()) == 0;
  }
  std::vector<pid_t> pane_pids() const {
    std::vector<pid_t> pids;
    std::string out = read_command(tmux() + " list-panes -a -F '#{pane_pid}'");
    for (std::size_t at = 0; at < out.size();) {
      std::size_t end = out.find('\n', at);
      pids.push_back(std::atoi(out.substr(at, end - at).c_str()));
      at = end == std::string::npos ? out.size() : end + 1;
    }
    return pids;
  }
  pid_t server_pid() const { return std::atoi(read_command(tmux() + " display -p '#{pid}'").c_str()); }

 private:
  std::string tmux() const { return "timeout 20 tmux -L " + socket_ + " -f /dev/null"; }
  std::string socket_;
};

// The processes of one kind, summed.
struct Group {
  const char* name;
  std::vector<pid_t> pids;
  long pss = 0;
  long long cpu_before = 0, cpu_after = 0;
  long wakeups_before = 0, wakeups_after = 0;
  double tick_ms_before = 0, tick_ms_after = 0;  // the CPU time the clock ticks charge (10 ms steps)

  void sample_before() {
    for (pid_t pid : pids) {
      pss += pss_kib(pid);
      cpu_before += cpu_ns(pid);
      bench_shell::ProcStats stats = bench_shell::ReadProcStats(pid);
      wakeups_before += stats.wakeups;
      tick_ms_before += stats.cpu_ms;
    }
  }
  void sample_after() {
    for (pid_t pid : pids) {
      cpu_after += cpu_ns(pid);
      bench_shell::ProcStats stats = bench_shell::ReadProcStats(pid);
      wakeups_after += stats.wakeups;
      tick_ms_after += stats.cpu_ms;
    }
  }
  double cpu_ms() const { return static_cast<double>(cpu_after - cpu_before) / 1e6; }
  void report(int sessions) const {
    double seconds = std::chrono::duration<double>(kMeasure).count();
    std::printf("%-21s PSS %7ld KiB (%6.1f per session)  CPU %8.2f ms (%6.3f per session; by ticks %.0f ms)  "
                "%4.2f wake-ups/s each\n",
                name, pss, static_cast<double>(pss) / sessions, cpu_ms(), cpu_ms() / sessions,
                tick_ms_after - tick_ms_before,
                static_cast<double>(wakeups_after - wakeups_before) / seconds / static_cast<double>(pids.size()));
  }
};

// Waits until every launcher has its shell and every shell waits for a key.
bool all_idle(const std::vector<pid_t>& launchers, std::vector<pid_t>& shells) {
  auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    shells.clear();
    bool idle = true;
    for (pid_t launcher : launchers) {
      pid_t shell = child_of(launcher);
      if (shell == 0 || !bench_shell::WaitingForInput(shell)) {
        idle = false;
        break;
      }
      shells.push_back(shell);
    }
    if (idle) return true;
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int sessions = argc > 1 ? std::atoi(argv[1]) : kSessions;
  if (sessions < 1) {
    std::fprintf(stderr, "usage: bench_session [SESSIONS]\n");
    return 2;
  }
  bench_shell::Installation installation;
  std::string error;
  if (!installation.create(&error)) {
    std::fprintf(stderr, "bench_session: %s\n", error.c_str());
    return 1;
  }
  std::string temps = installation.temp_dir();
  const std::string bin = std::filesystem::path(TAVLOOP_PROGRAM).parent_path().string();
  TmuxServer server;
  for (int i = 0; i < sessions; ++i) {
    std::string temp = temps + "/" + std::to_string(i);
    mkdir(temp.c_str(), 0700);
    std::string command = "exec env LANG=C.UTF-8 MENUFILE=" + installation.menu_dir() + " MENUTEMP=" + temp +
                          " MENUPROG=" + bin + " " TAVLOOP_PROGRAM " " TAVLOOP_IMAGE_PATH;
    if (!server.window(command, i == 0)) {
      std::fprintf(stderr, "bench_session: tmux could not start session %d\n", i + 1);
      return 1;
    }
  }
  Group launchers{"launchers (tavloop)", server.pane_pids()};
  Group shells{"shells (TAVPICK.EXE)", {}};
  Group terminal{"tmux server", {server.server_pid()}};
  if (static_cast<int>(launchers.pids.size()) != sessions || !all_idle(launchers.pids, shells.pids)) {
    std::fprintf(stderr, "bench_session: not every session reached its idle menu\n");
    return 1;
  }
  std::this_thread::sleep_for(kSettle);
  for (Group* g : {&shells, &launchers, &terminal}) g->sample_before();
  std::this_thread::sleep_for(kMeasure);
  for (Group* g : {&shells, &launchers, &terminal}) g->sample_after();

  std::printf("%d menu sessions idle on the top menu, 80 x 25 windows of one tmux server; CPU over %lld s\n",
              sessions, static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(kMeasure).count()));
  for (const Group* g : {&shells, &launchers, &terminal}) g->report(sessions);
  std::printf("%-21s PSS %7.1f KiB per session, CPU %.3f ms per session\n", "shell + launcher",
              static_cast<double>(shells.pss + launchers.pss) / sessions,
              (shells.cpu_ms() + launchers.cpu_ms()) / sessions);
  std::printf("goal per shell: about %.0f KiB and %.1f ms of CPU over 10 idle seconds\n", kGoalPssKib, kGoalCpuMs);
  return 0;
}
