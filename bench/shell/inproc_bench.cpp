// The shell's in-process costs on the headless machine: loading the full
// 210-line menu file into the menu table, and a full repaint of the menu
// screen with 26 slots in use.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/shell/full_menu.h"
#include "menu/images.h"
#include "platform/headless/headless.h"
#include "shell/drawmenu.h"
#include "shell/loadmenu.h"
#include "shell/state.h"
#include "toolkit/screen.h"
#include "toolkit/video.h"

namespace {

// A fresh machine with the full menu as C:\MENUS\MAIN.MNU and the shell's
// settings as start-up leaves them (colour scheme, menu folder, key).
bool PrepareShell(benchmark::State& bench) {
  headless::reset();
  shell::ResetState();
  shell::state.colours = menu::kColourScheme;
  core::Text key_error;
  std::filesystem::create_directories(headless::host_path("C:\\MENUS"));
  if (!menu::ScrambleKey(shell::state.key, key_error) ||
      menu::WriteMenuFile("C:\\MENUS\\MAIN.MNU", bench_shell::FullMenu(), shell::state.key.view()) != 0) {
    bench.SkipWithError("cannot write the menu file");
    return false;
  }
  shell::state.menu_dir.assign("C:\\MENUS\\");
  return true;
}

void BM_LoadMenu(benchmark::State& bench) {
  if (!PrepareShell(bench)) return;
  for (auto _ : bench) {
    shell::state.menu_name.assign("MAIN.MNU");
    shell::LoadMenu();
    benchmark::DoNotOptimize(shell::state.menu.items[25].text.bytes[0]);
  }
  if (shell::state.menu.parent_name.view() != "None") bench.SkipWithError("the menu did not load");
  bench.SetItemsProcessed(bench.iterations() * menu::kMenuLines);
  bench.SetLabel("lines");
}
BENCHMARK(BM_LoadMenu);

void BM_DrawMenu(benchmark::State& bench) {
  if (!PrepareShell(bench)) return;
  tk::ShowImage(menu::MenuBackgroundImage(false));
  tk::SCRSAVE(shell::state.background, 0, 1);
  shell::state.menu_name.assign("MAIN.MNU");
  shell::LoadMenu();
  for (auto _ : bench) {
    shell::state.menu_title.assign(" Main Menu ");
    shell::DrawMenu();
    benchmark::DoNotOptimize(pc::video_memory()[0]);
  }
  if (headless::cell(10, 9).ch != 'P') bench.SkipWithError("slot A was not drawn");
  bench.SetItemsProcessed(bench.iterations() * 2000);
  bench.SetLabel("cells");
}
BENCHMARK(BM_DrawMenu);

}  // namespace

BENCHMARK_MAIN();
