// A snapshot of the DOS machine as SCRDUMP.COM and the feeder write it
// (layout in tests/dos/snapshot.inc): the text screen, the cursor, the video
// mode, the speaker, the pointer, the time, the interrupt vectors and the
// chain of memory blocks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dos_test {

// Far pointer of an interrupt vector.
struct Vector {
  uint16_t offset, segment;
  bool operator==(const Vector&) const = default;
};

// One memory block: its control block's segment, its owner (a PSP segment,
// 0 when free, 8 for DOS), its size in paragraphs and its name.
struct MemoryBlock {
  uint16_t segment, owner, paragraphs;
  std::string name;
  uint16_t data() const { return static_cast<uint16_t>(segment + 1); }
};

// The interrupts a snapshot records.
enum class Interrupt { Timer = 0, Keyboard, KeyboardBios, CtrlBreak, UserTick, Dos, CtrlC, CriticalError, Mouse };

class Snapshot {
 public:
  static constexpr size_t kCellBytes = 4000;
  static constexpr size_t kSize = 4616;

  explicit Snapshot(std::string bytes) : bytes_(std::move(bytes)) {}
  bool taken() const { return bytes_.size() == kSize; }
  const std::string& bytes() const { return bytes_; }
  std::string cells() const { return bytes_.substr(0, kCellBytes); }

  // The screen, counted from 0 as the BIOS counts rows and columns.
  std::string row(int r) const;  // its characters without trailing blanks
  uint8_t character(int r, int c) const { return byte((r * 80 + c) * 2); }
  uint8_t attribute(int r, int c) const { return byte((r * 80 + c) * 2 + 1); }
  bool attributes_are(uint8_t attribute) const;
  std::pair<int, int> cursor() const { return {byte(4000), byte(4001)}; }
  bool cursor_hidden() const { return (byte(4002) & 0x20) != 0; }  // start line bit 5

  uint8_t video_mode() const { return byte(4004); }
  bool monochrome_controller() const { return byte(4005) == 0xB4; }
  bool speaker_on() const { return (byte(4006) & 0x03) != 0; }  // gate or data bit of port 61h
  bool pointer_shown() const { return byte(4007) != 0; }
  std::pair<int, int> pointer_cell() const { return {byte(4008), byte(4009)}; }
  uint32_t ticks() const { return word(4010) | static_cast<uint32_t>(word(4012)) << 16; }
  // The time of day in ticks to the timer's own clock (1,193,182 Hz).
  double exact_ticks() const;
  uint16_t program() const { return word(4017); }  // PSP segment of the program that ran
  Vector vector(Interrupt which) const;
  std::vector<MemoryBlock> memory() const;

 private:
  uint8_t byte(size_t at) const { return at < bytes_.size() ? static_cast<uint8_t>(bytes_[at]) : 0; }
  uint16_t word(size_t at) const { return static_cast<uint16_t>(byte(at) | byte(at + 1) << 8); }

  std::string bytes_;
};

}  // namespace dos_test
