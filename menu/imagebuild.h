// Builds stored screen images at compile time: a picture is painted from
// tables of rectangles and texts onto a canvas of the 80 x 25 screen, then
// packed into runs (count, little-endian offset, cells) up to a 0 byte. A
// count with bit 7 set repeats one cell; cells no paint covers are left out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace menu::image {

constexpr int kCells = 80 * 25;

// Character ch in attribute attr over rows top to bottom, columns left to right.
struct Fill {
  uint8_t top, left, bottom, right;
  uint8_t ch;
  uint8_t attr;
};

// A text from (row, col) on, in attribute attr.
struct Label {
  uint8_t row, col;
  std::string_view text;
  uint8_t attr;
};

// The characters of a single-line box frame.
struct FrameChars {
  uint8_t top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};

inline constexpr FrameChars kSingleFrame = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};

class Canvas {
 public:
  constexpr void fill(const Fill& f) {
    for (int row = f.top; row <= f.bottom; ++row)
      for (int col = f.left; col <= f.right; ++col) put(row, col, f.ch, f.attr);
  }
  constexpr void label(const Label& l) {
    int col = l.col;
    for (char c : l.text) put(l.row, col++, static_cast<uint8_t>(c), l.attr);
  }
  // A frame on the border of the rectangle and blanks in attribute inside.
  constexpr void box(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right, const FrameChars& c,
                     uint8_t frame_attr, uint8_t inside_attr) {
    fill({top, left, top, right, c.horizontal, frame_attr});
    fill({bottom, left, bottom, right, c.horizontal, frame_attr});
    fill({top, left, bottom, left, c.vertical, frame_attr});
    fill({top, right, bottom, right, c.vertical, frame_attr});
    put(top, left, c.top_left, frame_attr);
    put(top, right, c.top_right, frame_attr);
    put(bottom, left, c.bottom_left, frame_attr);
    put(bottom, right, c.bottom_right, frame_attr);
    fill({static_cast<uint8_t>(top + 1), static_cast<uint8_t>(left + 1), static_cast<uint8_t>(bottom - 1),
          static_cast<uint8_t>(right - 1), ' ', inside_attr});
  }
  // Every covered cell gets this attribute (the monochrome form of a picture).
  constexpr void recolour(uint8_t attr) {
    for (int i = 0; i < kCells; ++i)
      if (used_[i]) cells_[i] = static_cast<uint16_t>((cells_[i] & 0xFF) | (attr << 8));
  }
  constexpr bool used(int i) const { return used_[i]; }
  constexpr uint16_t cell(int i) const { return cells_[i]; }

 private:
  constexpr void put(int row, int col, uint8_t ch, uint8_t attr) {
    int i = (row - 1) * 80 + (col - 1);
    cells_[i] = static_cast<uint16_t>(ch | (attr << 8));
    used_[i] = true;
  }
  std::array<uint16_t, kCells> cells_{};
  std::array<bool, kCells> used_{};
};

// Packs the canvas into runs and hands each byte to sink, the 0 byte last.
template <class Sink>
constexpr void Pack(const Canvas& canvas, Sink&& sink) {
  constexpr int kMaxRun = 127;
  constexpr int kMinRepeat = 3;  // a repeat run pays off from three equal cells on
  auto same_from = [&](int i) {
    int n = 1;
    while (i + n < kCells && n < kMaxRun && canvas.used(i + n) && canvas.cell(i + n) == canvas.cell(i)) ++n;
    return n;
  };
  auto header = [&](int count, int first) {
    sink(static_cast<uint8_t>(count));
    sink(static_cast<uint8_t>((first * 2) & 0xFF));
    sink(static_cast<uint8_t>((first * 2) >> 8));
  };
  auto cell = [&](int i) {
    sink(static_cast<uint8_t>(canvas.cell(i) & 0xFF));
    sink(static_cast<uint8_t>(canvas.cell(i) >> 8));
  };
  int i = 0;
  while (i < kCells) {
    if (!canvas.used(i)) {
      ++i;
      continue;
    }
    int repeat = same_from(i);
    if (repeat >= kMinRepeat) {
      header(0x80 | repeat, i);
      cell(i);
      i += repeat;
      continue;
    }
    int n = 0;
    while (i + n < kCells && n < kMaxRun && canvas.used(i + n) && (n == 0 || same_from(i + n) < kMinRepeat)) ++n;
    header(n, i);
    for (int k = 0; k < n; ++k) cell(i + k);
    i += n;
  }
  sink(0);
}

constexpr std::size_t PackedSize(const Canvas& canvas) {
  std::size_t size = 0;
  Pack(canvas, [&](uint8_t) { ++size; });
  return size;
}

template <std::size_t N>
constexpr std::array<uint8_t, N> Packed(const Canvas& canvas) {
  std::array<uint8_t, N> bytes{};
  std::size_t at = 0;
  Pack(canvas, [&](uint8_t b) { bytes[at++] = b; });
  return bytes;
}

}  // namespace menu::image
