// Counted texts and fixed-width fields: the only strings of the freestanding core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/chars.h"

namespace core {

// A counted text of at most 255 bytes: a length and the bytes, no terminator.
class Text {
 public:
  static constexpr std::size_t kMax = 255;

  constexpr Text() = default;
  Text(std::string_view s) { assign(s); }  // NOLINT: texts convert freely from literals

  std::size_t size() const { return len_; }
  bool empty() const { return len_ == 0; }
  const char* data() const { return buf_; }
  char* data() { return buf_; }
  std::string_view view() const { return std::string_view(buf_, len_); }
  operator std::string_view() const { return view(); }  // NOLINT
  char operator[](std::size_t i) const { return buf_[i]; }
  char& operator[](std::size_t i) { return buf_[i]; }
  unsigned char byte(std::size_t i) const { return static_cast<unsigned char>(buf_[i]); }

  void clear() { len_ = 0; }
  // Replaces the content; a longer source is cut at 255 bytes.
  void assign(std::string_view s) {
    len_ = 0;
    append(s);
  }
  // Appends what fits; false when something had to be cut.
  bool append(std::string_view s) {
    std::size_t room = kMax - len_;
    std::size_t n = s.size() < room ? s.size() : room;
    if (n) std::memcpy(buf_ + len_, s.data(), n);
    len_ = static_cast<uint8_t>(len_ + n);
    return n == s.size();
  }
  bool push_back(char c) {
    if (len_ == kMax) return false;
    buf_[len_++] = c;
    return true;
  }
  void pop_back() {
    if (len_) --len_;
  }
  // Cuts the text to n bytes, or pads it with fill up to n bytes (at most 255).
  void resize(std::size_t n, char fill = ' ') {
    if (n > kMax) n = kMax;
    while (len_ < n) buf_[len_++] = fill;
    len_ = static_cast<uint8_t>(n);
  }
  // Removes the first n bytes (all of them when n passes the end).
  void erase_front(std::size_t n) {
    if (n >= len_) {
      len_ = 0;
      return;
    }
    std::memmove(buf_, buf_ + n, len_ - n);
    len_ = static_cast<uint8_t>(len_ - n);
  }

  friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }

 private:
  uint8_t len_ = 0;
  char buf_[kMax];
};

// A fixed-width field: exactly N bytes, text left-aligned and blank-padded.
template <std::size_t N>
struct Field {
  static constexpr std::size_t kWidth = N;
  char bytes[N];

  std::string_view view() const { return std::string_view(bytes, N); }
  // Stores the first N bytes of s, padding with blanks when s is shorter.
  void set(std::string_view s) {
    std::size_t n = s.size() < N ? s.size() : N;
    if (n) std::memcpy(bytes, s.data(), n);
    std::memset(bytes + n, ' ', N - n);
  }
  void blank() { std::memset(bytes, ' ', N); }
  bool is_blank() const {
    for (char c : bytes)
      if (c != ' ') return false;
    return true;
  }
};

}  // namespace core
