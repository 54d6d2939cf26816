// Turns the bytes a terminal sends into PC keystrokes and mouse events.
//
// It knows the sequences of the common terminals (CSI and SS3 cursor and
// function keys with their modifiers, the console's F1 to F5, xterm mouse
// reports in SGR and in the old byte form) and any extra key strings the
// terminal description names. Esc followed by a key, or a byte with the
// eighth bit set on a terminal that is not UTF-8, is that key with Alt. A
// sequence that has not been completed is held until more bytes come or the
// caller declares the input quiet (expire), which settles a lone Esc.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pc.h"

namespace posix {

struct InputEvent {
  enum class Kind : uint8_t { Key, Press, Release, Move };
  Kind kind = Kind::Key;
  pc::KeyStroke key{0, 0};  // Key only
  uint8_t button = 0;       // mouse: 0 left, 1 right, 2 middle
  int col = 1;              // mouse: terminal cell, counted from 1
  int row = 1;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  void add_sequence(std::string_view bytes, pc::KeyStroke key);  // an extra key string (from Esc on); ignored when the table is full
  void feed(const uint8_t* bytes, std::size_t count);  // appends terminal input; bytes beyond the buffer's room are dropped
  bool next(InputEvent& event);                       // the next complete event, removed; false when none is complete
  bool waiting() const { return len_ > 0; }           // bytes are held that do not yet form an event
  void expire();                                      // no more input came: the held bytes are taken as they stand

 private:
  enum class Status : uint8_t { Event, Skip, Incomplete };
  struct Result {
    Status status;
    std::size_t used;
    InputEvent event;
  };
  struct Extra {
    std::array<uint8_t, 16> bytes;
    uint8_t len;
    pc::KeyStroke key;
  };

  Result parse(const uint8_t* p, std::size_t n) const;
  Result parse_escape(const uint8_t* p, std::size_t n) const;
  Result parse_csi(const uint8_t* p, std::size_t n) const;
  Result parse_ss3(const uint8_t* p, std::size_t n) const;
  Result parse_high(const uint8_t* p, std::size_t n) const;
  Result match_extra(const uint8_t* p, std::size_t n) const;
  void drop(std::size_t count);

  bool utf8_;
  bool quiet_ = false;  // the held bytes have expired
  std::array<uint8_t, 512> buf_{};
  std::size_t len_ = 0;
  std::array<Extra, 32> extras_{};
  std::size_t extra_count_ = 0;
};

}  // namespace posix
