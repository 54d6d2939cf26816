// Writing a menu set of N menus into a folder, as tavmenu compile does: into
// an empty folder, and again over the set written before. Both must grow in
// step with N (the reported complexity is N, the time per menu flat).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "menu/menufile.h"
#include "tavmenu/files.h"
#include "tavmenu/model.h"

namespace {

// N menus, each with its 26 slots in use.
tavmenu::MenuSet MakeSet(int n) {
  tavmenu::MenuSet set;
  for (int i = 0; i < n; ++i) {
    tavmenu::Menu menu;
    // Names run M0, M1 and so on, so no two menus clash; M7999, the last at the largest size,
    // still fits the eight characters of a DOS name.
    menu.name = "M" + std::to_string(i);
    menu.table.clear();
    for (menu::MenuItem& item : menu.table.items) {
      item.set_field(menu::kText, "Program " + std::to_string(i));
      item.set_field(menu::kDescription, "What the program does, at its full fifty characters");
      item.set_field(menu::kLocation, "C:\\APPS\\PROGRAM");
      item.set_field(menu::kCommand, "PROGRAM.EXE");
    }
    menu.table.parent_name.assign(menu::kTopMenuFile);
    menu.table.parent_title.assign(menu::kTopTitle);
    set.menus.push_back(std::move(menu));
  }
  return set;
}

// A new temporary folder, kept under its host path for removal and under its DOS name for writing.
class Folder {
 public:
  Folder() {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR counts only as an absolute path; mkdtemp replaces the X's in pattern itself, which
    // then holds the real name.
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/tavmenu-bench-XXXXXX";
    if (mkdtemp(pattern.data())) host_ = pattern;
    dos_ = tavmenu::DosName(host_);
  }
  ~Folder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(host_, ignored);
  }
  const std::string& dos() const { return dos_; }

 private:
  std::string host_;
  std::string dos_;
};

// On false the benchmark is already marked as failed, but SkipWithError does not leave the calling
// function: the caller must return.
bool Write(benchmark::State& bench, const tavmenu::MenuSet& set, const std::string& dos_dir) {
  std::string error;
  if (tavmenu::WriteMenuSet(set, dos_dir, "ABCDEFGHIJKLMNOPQRSTU", &error)) return true;
  bench.SkipWithError(error.c_str());
  return false;
}

void BM_WriteIntoAnEmptyFolder(benchmark::State& bench) {
  tavmenu::SetUpNames();
  const tavmenu::MenuSet set = MakeSet(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    // A new folder each round keeps the target empty; making it is not timed.
    bench.PauseTiming();
    Folder folder;
    bench.ResumeTiming();
    if (!Write(bench, set, folder.dos())) return;
  }
  bench.SetComplexityN(bench.range(0));
  // Seconds per menu: N times the iterations over the time, inverted. With N = 1000, 10 iterations
  // in 2 s are 5000 menus a second, so 0.0002.
  bench.counters["per_menu"] = benchmark::Counter(static_cast<double>(bench.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BM_WriteOverTheSameSet(benchmark::State& bench) {
  tavmenu::SetUpNames();
  const tavmenu::MenuSet set = MakeSet(static_cast<int>(bench.range(0)));
  Folder folder;
  // This write comes before the timed loop, so even the first round overwrites a full set.
  if (!Write(bench, set, folder.dos())) return;
  for (auto _ : bench)
    if (!Write(bench, set, folder.dos())) return;
  bench.SetComplexityN(bench.range(0));
  bench.counters["per_menu"] = benchmark::Counter(static_cast<double>(bench.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// Each size doubles the last, so linear growth doubles the time; Complexity() fits its curve to
// the N each run set.
BENCHMARK(BM_WriteIntoAnEmptyFolder)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WriteOverTheSameSet)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
