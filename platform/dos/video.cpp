// Video on DOS: page 0 kept in the program's own segment and copied to
// display memory where pc.h says it becomes visible.
//
// `page` is what the program wrote through video_memory(). For each row
// the backend keeps a 64-bit fingerprint of what it last copied there (two
// independent 32-bit hashes: a second 4,000-byte copy of the page would
// not fit the program's memory). A copy moves the rows from the first to
// the last whose fingerprint changed, always with the mouse pointer
// hidden: the driver puts back the cell it saved under the pointer when
// the pointer moves, so a cell written under a visible pointer would turn
// stale.
#include "platform/dos/machine.h"
#include "platform/dos/video.h"
#include "platform/pc.h"

namespace dos::video {
namespace {

constexpr uint16_t kCrtPort = 0x63;        // BIOS data: the CRT controller's port
constexpr uint16_t kColourCrt = 0x3D4;
constexpr uint16_t kColourMemory = 0xB800;
constexpr uint16_t kMonoMemory = 0xB000;
constexpr uint16_t kStatusFromCrt = 6;     // the status port lies 6 above the controller
constexpr uint8_t kInRetrace = 0x01;
constexpr int kRetracesPerBlock = 25;
constexpr uint16_t kRetracePollLimit = 20000;  // a status port that never changes ends the wait

// Video BIOS functions (AH).
constexpr uint16_t kSetCursorShape = 0x0100;
constexpr uint16_t kSetCursor = 0x0200;
constexpr uint16_t kReadCursor = 0x0300;
constexpr uint16_t kScrollUp = 0x0600;
constexpr uint16_t kCursorOff = 0x2000;  // CH bit 5: no cursor

constexpr uint16_t kRowBytes = pc::kCols * 2;

// What a row held when it was last copied: FNV-1a over its 40 double words,
// and a position-weighted sum of them.
struct Fingerprint {
  uint32_t mixed, weighted;
  bool operator==(const Fingerprint&) const = default;
};

uint8_t page[pc::kVideoBytes];
Fingerprint shown[pc::kRows];
volatile bool copying = false;  // a copy runs: the other side leaves it alone
volatile bool pending = false;  // the tick found changes it had to leave

uint16_t crt_port() { return peek16(kBiosData, kCrtPort); }

uint16_t display_segment() { return crt_port() == kColourCrt ? kColourMemory : kMonoMemory; }

Fingerprint fingerprint(int row) {
  constexpr uint32_t kFnvBasis = 0x811C9DC5;
  constexpr uint32_t kFnvPrime = 0x01000193;
  const uint32_t* word = reinterpret_cast<const uint32_t*>(page + row * kRowBytes);
  uint32_t mixed = kFnvBasis, sum = 0, weighted = 0;
  for (int i = 0; i < kRowBytes / 4; ++i) {
    mixed = (mixed ^ word[i]) * kFnvPrime;
    sum += word[i];
    weighted += sum;
  }
  return Fingerprint{mixed, weighted};
}

// Copies the rows from the first to the last changed one.
void copy_changes() {
  Fingerprint now[pc::kRows];
  int first = pc::kRows, last = -1;
  for (int row = 0; row < pc::kRows; ++row) {
    now[row] = fingerprint(row);
    if (now[row] == shown[row]) continue;
    if (first == pc::kRows) first = row;
    last = row;
  }
  if (last < 0) return;
  mouse::PointerHidden hidden;
  const uint16_t at = static_cast<uint16_t>(first * kRowBytes);
  copy_out(display_segment(), at, page + at, static_cast<uint16_t>((last - first + 1) * kRowBytes));
  for (int row = first; row <= last; ++row) shown[row] = now[row];
}

}  // namespace

void load() {
  copy_in(page, display_segment(), 0, pc::kVideoBytes);
  for (int row = 0; row < pc::kRows; ++row) shown[row] = fingerprint(row);
}

void show_changes() {
  copying = true;
  do {
    pending = false;
    copy_changes();
  } while (pending);
  copying = false;
}

// The tick copies at once unless the main flow is copying, or the pointer
// shows while the main flow is inside a service (the mouse driver may be
// the one it is in); then the main flow's copy that follows does it.
void show_from_tick() {
  if (copying || (mouse::pointer_visible() && in_service())) {
    pending = true;
    return;
  }
  copying = true;
  copy_changes();
  copying = false;
}

}  // namespace dos::video

namespace pc {

uint8_t* video_memory() { return dos::video::page; }

// From the BIOS's current video mode: a machine with both adapters may
// have either one in use.
Adapter adapter() {
  constexpr uint16_t kVideoMode = 0x49;  // BIOS data: the current video mode
  constexpr uint8_t kMonoTextMode = 7;
  return dos::peek8(dos::kBiosData, kVideoMode) == kMonoTextMode ? Adapter::Mono : Adapter::Colour;
}

void cursor_place(int row, int col) {
  dos::video::show_changes();
  dos::Regs r;
  r.ax = dos::video::kSetCursor;
  r.dx = static_cast<uint16_t>(((row - 1) << 8) | ((col - 1) & 0xFF));
  dos::call(dos::kVideoBios, r);
}

void cursor_position(int& row, int& col) {
  dos::Regs r;
  r.ax = dos::video::kReadCursor;
  dos::call(dos::kVideoBios, r);
  row = (r.dx >> 8) + 1;
  col = (r.dx & 0xFF) + 1;
}

void cursor_shape(bool visible, int first_line, int last_line) {
  dos::video::show_changes();
  dos::Regs r;
  r.ax = dos::video::kSetCursorShape;
  r.cx = visible ? static_cast<uint16_t>(((first_line & 0x1F) << 8) | (last_line & 0x1F)) : dos::video::kCursorOff;
  dos::call(dos::kVideoBios, r);
}

// The BIOS scrolls display memory itself: the page is shown first, and the
// scrolled rectangle is read back into it, with the tick kept out meanwhile.
void bios_scroll_up(int top, int left, int bottom, int right, int lines, uint8_t fill) {
  if (top < 1) top = 1;
  if (left < 1) left = 1;
  if (bottom > kRows) bottom = kRows;
  if (right > kCols) right = kCols;
  if (top > bottom || left > right) return;
  if (lines < 0 || lines >= bottom - top + 1) lines = 0;
  using namespace dos::video;
  show_changes();
  copying = true;
  {
    dos::mouse::PointerHidden hidden;
    dos::Regs r;
    r.ax = static_cast<uint16_t>(kScrollUp | lines);
    r.bx = static_cast<uint16_t>(fill << 8);
    r.cx = static_cast<uint16_t>(((top - 1) << 8) | (left - 1));
    r.dx = static_cast<uint16_t>(((bottom - 1) << 8) | (right - 1));
    dos::call(dos::kVideoBios, r);
    const uint16_t width = static_cast<uint16_t>((right - left + 1) * 2);
    for (int row = top; row <= bottom; ++row) {
      const uint16_t at = static_cast<uint16_t>(((row - 1) * kCols + (left - 1)) * 2);
      dos::copy_in(page + at, display_segment(), at, width);
      shown[row - 1] = fingerprint(row - 1);
    }
  }
  copying = false;
}

void retrace_blocks(int blocks) {
  using namespace dos::video;
  show_changes();
  const uint16_t status = static_cast<uint16_t>(crt_port() + kStatusFromCrt);
  for (long n = long(blocks) * kRetracesPerBlock; n > 0; --n) {
    uint16_t polls = kRetracePollLimit;
    while ((dos::in8(status) & kInRetrace) && --polls) {
    }
    polls = kRetracePollLimit;
    while (!(dos::in8(status) & kInRetrace) && --polls) {
    }
  }
}

}  // namespace pc
