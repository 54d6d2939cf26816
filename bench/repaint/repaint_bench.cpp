// A full 2,000-cell repaint on the headless machine: a whole-screen restore
// and a full-screen stored image, in both its packed forms.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/headless/headless.h"
#include "toolkit/screen.h"
#include "toolkit/video.h"

namespace {

void BM_RestoreWholeScreen(benchmark::State& state) {
  headless::reset();
  tk::ScreenBuffer buffer;
  for (int i = 0; i < 2000; ++i) buffer[i] = static_cast<uint16_t>(((i % 7 + 1) << 8) | ('A' + i % 26));
  for (auto _ : state) {
    tk::SCRREST(buffer, 0, 1);
    benchmark::DoNotOptimize(pc::video_memory()[0]);
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_RestoreWholeScreen);

// A full-screen image in runs of up to 127 cells: each cell stored
// (literal) or each run one cell repeated.
std::vector<uint8_t> full_image(bool repeated) {
  std::vector<uint8_t> image;
  for (int cell = 0; cell < 2000;) {
    int n = 2000 - cell < 127 ? 2000 - cell : 127;
    image.push_back(static_cast<uint8_t>(n | (repeated ? 0x80 : 0)));
    image.push_back(static_cast<uint8_t>((cell * 2) & 0xFF));
    image.push_back(static_cast<uint8_t>((cell * 2) >> 8));
    for (int i = 0; i < (repeated ? 1 : n); ++i) {
      image.push_back(static_cast<uint8_t>(0xB0 + (cell + i) % 3));
      image.push_back(0x1F);
    }
    cell += n;
  }
  image.push_back(0);
  return image;
}

void BM_ShowImage(benchmark::State& state) {
  headless::reset();
  std::vector<uint8_t> image = full_image(state.range(0) != 0);
  for (auto _ : state) {
    tk::ShowImage(image.data());
    benchmark::DoNotOptimize(pc::video_memory()[0]);
  }
  state.SetItemsProcessed(state.iterations() * 2000);
  state.SetLabel(state.range(0) ? "repeated runs" : "literal runs");
}
BENCHMARK(BM_ShowImage)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
