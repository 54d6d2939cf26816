// The DOS programs in DOSBox with fixed cycles (an emulated machine's
// figures, to compare builds, not hosts):
//   - the time from start to the full first screen, from the snapshot taken
//     just before the program to the one the input feeder takes at the
//     program's first keyboard poll, to the timer's own clock;
//   - the memory block the program keeps while it runs (and its environment
//     copy), read from DOS's chain of memory blocks at that poll;
//   - the memory the launcher keeps while a chosen program runs, read by
//     that program, and whether any block of the shell is left then.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/dos/dos_machine.h"

namespace {

using namespace dos_test;

constexpr const char* kCycles = "fixed 10000";
constexpr double kTicksPerSecond = 1193182.0 / 65536;
constexpr double kShellGoal = 64 * 1024, kInstallerGoal = 40 * 1024, kLauncherGoal = 4336;

const DosboxSettings& Settings() {
  static const DosboxSettings settings{.cycles = kCycles};
  return settings;
}

// The menus: one program entry that takes the snapshot while it runs.
const char* const kMenus =
    "[menu.MAIN]\n"
    "[[menu.MAIN.entry]]\n"
    "text = \"Memory Snapshot\"\n"
    "location = \"C:\\\\\"\n"
    "command = \"C:\\\\SCRDUMP.COM C:\\\\CHILD.BIN\"\n";

void Prepare(const DosMachine& dos) {
  dos.install_harness();
  for (const char* program : {"TAVPICK.EXE", "TAVSETUP.EXE", "TAVEDIT.EXE", "TAVLOOP.COM"})
    dos.copy_in(std::string(DOS_BUILD "/") + program, std::string("PROG\\") + program);
  dos.make_folder("MENUS");
  dos.make_folder("TEMP");
  dos.write("MENUS.TOM", kMenus);
  const std::string compile =
      std::string("'" TAVMENU "' compile '") + dos.host("MENUS.TOM").string() + "' '" + dos.host("MENUS").string() +
      "' >/dev/null";
  if (std::system(compile.c_str()) != 0) std::abort();
}

// The block of the program whose PSP this is, and its environment copy.
struct Held {
  double block = 0, environment = 0;
};
Held HeldBy(const Snapshot& at, uint16_t psp) {
  Held held;
  for (const MemoryBlock& b : at.memory()) {
    if (b.owner != psp) continue;
    (b.data() == psp ? held.block : held.environment) += b.paragraphs * 16.0;
  }
  return held;
}

// Starts a program at its first keyboard poll, which is answered with this
// key; the seconds from its start, and what it holds then (and its goal,
// when it has one).
void FirstScreen(benchmark::State& state, const std::string& program, Key first_key, double goal) {
  Held held;
  for (auto _ : state) {
    DosMachine dos;
    dos.make_folder("PROG");
    Prepare(dos);
    InputScript input(Mouse::Fed, 2);
    const int first = input.snap_at_poll();
    input.key(first_key).key(keys::kEnter).key(keys::kEnter);
    if (!dos.run({"set MENUFILE=C:\\MENUS", "set MENUTEMP=C:\\TEMP", dos.feed(input), "C:\\SCRDUMP.COM C:\\START.BIN",
                  "C:\\PROG\\" + program},
                 Settings())) {
      state.SkipWithError("DOSBox did not end by itself");
      return;
    }
    const Snapshot start = dos.snapshot_file("START.BIN"), shown = dos.snap(first);
    if (!start.taken() || !shown.taken()) {
      state.SkipWithError("no snapshot");
      return;
    }
    state.SetIterationTime((shown.exact_ticks() - start.exact_ticks()) / kTicksPerSecond);
    held = HeldBy(shown, shown.program());
  }
  state.counters["block_bytes"] = held.block;
  state.counters["environment_bytes"] = held.environment;
  if (goal) state.counters["goal_bytes"] = goal;
}

void BM_TavpickFirstScreen(benchmark::State& state) { FirstScreen(state, "TAVPICK.EXE", keys::Alt('X'), kShellGoal); }
void BM_TavsetupFirstScreen(benchmark::State& state) { FirstScreen(state, "TAVSETUP.EXE", keys::kEsc, kInstallerGoal); }
// The editor started by hand on MENUFILE's top menu, which Esc leaves.
void BM_TaveditFirstScreen(benchmark::State& state) { FirstScreen(state, "TAVEDIT.EXE", keys::kEsc, 0); }

// The whole cycle; the chosen program is SCRDUMP.COM.
void BM_LauncherWhileAProgramRuns(benchmark::State& state) {
  Held launcher;
  double shell_left = 0;
  for (auto _ : state) {
    DosMachine dos;
    dos.make_folder("PROG");
    Prepare(dos);
    InputScript input(Mouse::Fed, 2);
    input.key(keys::of('a')).key(keys::Alt('X'));
    if (!dos.run({"set MENUFILE=C:\\MENUS", "set MENUTEMP=C:\\TEMP", "set MENUPROG=C:\\PROG",
                  "set COMSPEC=Z:\\COMMAND.COM", dos.feed(input), "C:\\PROG\\TAVLOOP.COM"},
                 Settings())) {
      state.SkipWithError("DOSBox did not end by itself");
      return;
    }
    const Snapshot child = dos.snapshot_file("CHILD.BIN");
    if (!child.taken()) {
      state.SkipWithError("the chosen program did not run");
      return;
    }
    shell_left = 0;
    for (const MemoryBlock& b : child.memory()) {
      if (b.name == "TAVLOOP" && b.data() == b.owner) launcher = HeldBy(child, b.owner);
      if (b.name == "TAVPICK") shell_left += b.paragraphs * 16.0;
    }
  }
  state.counters["launcher_block_bytes"] = launcher.block;
  state.counters["launcher_environment_bytes"] = launcher.environment;
  state.counters["shell_bytes_left"] = shell_left;
  state.counters["goal_bytes"] = kLauncherGoal;
}

BENCHMARK(BM_TavpickFirstScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TavsetupFirstScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaveditFirstScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LauncherWhileAProgramRuns)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
