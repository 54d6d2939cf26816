// Peak and current resident size of tavloop while its child (a stand-in
// shell that sleeps a moment) runs, beside `sh -c` running the same child.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr auto kSampleAfter = std::chrono::milliseconds(200);  // the child sleeps 600 ms

// A private folder with the image and the stand-in shell; removed at exit.
struct Installation {
  std::string root;
  Installation() {
    char pattern[] = "/tmp/bench-player-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    root = pattern;
    mkdir((root + "/menu").c_str(), 0700);
    mkdir((root + "/temp").c_str(), 0700);
    std::ifstream in(TAVLOOP_IMAGE_PATH, std::ios::binary);
    std::ofstream(root + "/TAVLOOP.COM", std::ios::binary) << in.rdbuf();
    std::string shell = root + "/menu/TAVPICK.EXE";
    std::ofstream(shell) << "#!/bin/sh\nsleep 0.6\n";
    chmod(shell.c_str(), 0755);
  }
  ~Installation() { std::system(("rm -rf '" + root + "'").c_str()); }
};

const Installation& installation() {
  static Installation once;
  return once;
}

// Reads a "Name:  123 kB" line of /proc/<pid>/status.
long status_kb(pid_t pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

// Starts argv in the installation with no terminal, samples its memory
// while its child runs, and waits for it.
void measure(benchmark::State& state, const char* const argv[]) {
  const Installation& inst = installation();
  long hwm = 0, rss = 0;
  for (auto _ : state) {
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(inst.root.c_str()) != 0) _exit(126);
      std::freopen("/dev/null", "r", stdin);
      std::freopen("/dev/null", "w", stdout);
      setenv("MENUPROG", (inst.root + "/menu").c_str(), 1);
      setenv("MENUTEMP", (inst.root + "/temp").c_str(), 1);
      execv(argv[0], const_cast<char* const*>(argv));
      _exit(127);
    }
    std::this_thread::sleep_for(kSampleAfter);
    hwm = status_kb(pid, "VmHWM");
    rss = status_kb(pid, "VmRSS");
    int status;
    waitpid(pid, &status, 0);
  }
  state.counters["VmHWM_kB"] = static_cast<double>(hwm);
  state.counters["VmRSS_kB"] = static_cast<double>(rss);
  std::printf("%s: VmHWM %ld kB, VmRSS %ld kB while the child runs\n", argv[0], hwm, rss);
}

void BM_TavloopWhileChildRuns(benchmark::State& state) {
  const char* const argv[] = {TAVLOOP_PROGRAM, nullptr};
  measure(state, argv);
}

void BM_ShWhileChildRuns(benchmark::State& state) {
  static const std::string line = installation().root + "/menu/TAVPICK.EXE; :";
  const char* const argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
  measure(state, argv);
}

BENCHMARK(BM_TavloopWhileChildRuns)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShWhileChildRuns)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
