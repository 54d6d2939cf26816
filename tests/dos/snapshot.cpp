#include "tests/dos/snapshot.h"

namespace dos_test {

namespace {
constexpr size_t kTimerCount = 4014;
constexpr size_t kTimerStatus = 4016;
constexpr size_t kVectors = 4019;
constexpr size_t kBlockCount = 4055;
constexpr size_t kBlocks = 4056;
constexpr double kTimerClocksPerTick = 65536;
constexpr uint8_t kTimerOutput = 0x80;  // status bit 7: high in the first half of a tick
constexpr size_t kBlockSize = 14;
constexpr size_t kNameBytes = 8;
}  // namespace

std::string Snapshot::row(int r) const {
  std::string text;
  for (int c = 0; c < 80; ++c) text += static_cast<char>(character(r, c));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool Snapshot::attributes_are(uint8_t attribute) const {
  for (size_t i = 1; i < kCellBytes; i += 2)
    if (byte(i) != attribute) return false;
  return true;
}

double Snapshot::exact_ticks() const {
  // In the square-wave mode the count runs from 65,536 down to 0 by 2 in
  // each half of the tick; the interrupt comes as the output goes high.
  const double half = (kTimerClocksPerTick - word(kTimerCount)) / 2;
  const double into_tick = (byte(kTimerStatus) & kTimerOutput) ? half : kTimerClocksPerTick / 2 + half;
  return ticks() + into_tick / kTimerClocksPerTick;
}

Vector Snapshot::vector(Interrupt which) const {
  const size_t at = kVectors + static_cast<size_t>(which) * 4;
  return {word(at), word(at + 2)};
}

std::vector<MemoryBlock> Snapshot::memory() const {
  std::vector<MemoryBlock> blocks;
  for (size_t i = 0; i < byte(kBlockCount); ++i) {
    const size_t at = kBlocks + i * kBlockSize;
    std::string name = bytes_.substr(at + 6, kNameBytes);
    name = name.substr(0, name.find('\0'));
    blocks.push_back({word(at), word(at + 2), word(at + 4), name});
  }
  return blocks;
}

}  // namespace dos_test
