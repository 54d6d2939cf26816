#include "tests/dos/input_script.h"

#include <gtest/gtest.h>

namespace dos_test {

namespace {

enum Record : uint8_t { kKey = 1, kWait, kSnap, kUntil, kClick, kMove, kBreak };

// Scan codes of the main block of a US keyboard, row by row from its first key.
struct KeyRow {
  std::string_view plain, shifted;
  uint8_t first_scan;
};
constexpr KeyRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};
constexpr uint8_t kSpaceScan = 0x39;

}  // namespace

Key keys::of(char ch) {
  if (ch == ' ') return {' ', kSpaceScan};
  for (const KeyRow& row : kRows)
    for (std::string_view keys : {row.plain, row.shifted})
      if (size_t at = keys.find(ch); at != std::string_view::npos)
        return {static_cast<uint8_t>(ch), static_cast<uint8_t>(row.first_scan + at)};
  ADD_FAILURE() << "no key gives '" << ch << "'";
  return {static_cast<uint8_t>(ch), 0};
}

InputScript::InputScript(Mouse mouse, uint8_t buttons) {
  bytes_ += static_cast<char>(mouse);
  bytes_ += static_cast<char>(buttons);
}

void InputScript::put_word(uint16_t w) {
  bytes_ += static_cast<char>(w & 0xFF);
  bytes_ += static_cast<char>(w >> 8);
}

InputScript& InputScript::key(Key k) {
  bytes_ += static_cast<char>(kKey);
  put_word(static_cast<uint16_t>(k.scan << 8 | k.ascii));
  return *this;
}

InputScript& InputScript::type(std::string_view text) {
  for (char ch : text) key(keys::of(ch));
  return *this;
}

InputScript& InputScript::wait_ticks(uint16_t ticks) {
  bytes_ += static_cast<char>(kWait);
  put_word(ticks);
  return *this;
}

int InputScript::snap() {
  bytes_ += static_cast<char>(kSnap);
  return snaps_++;
}

InputScript& InputScript::until(int row, int col, std::string_view text) {
  EXPECT_LE(text.size(), 255u);
  bytes_ += static_cast<char>(kUntil);
  put_word(static_cast<uint16_t>((row - 1) * 80 + col - 1));
  bytes_ += static_cast<char>(text.size());
  bytes_ += text;
  return *this;
}

InputScript& InputScript::click(int row, int col, Button button) {
  bytes_ += static_cast<char>(kClick);
  bytes_ += static_cast<char>(button);
  put_word(driver_x(col));
  put_word(driver_y(row));
  return *this;
}

InputScript& InputScript::move(int row, int col) {
  bytes_ += static_cast<char>(kMove);
  put_word(driver_x(col));
  put_word(driver_y(row));
  return *this;
}

InputScript& InputScript::ctrl_break() {
  bytes_ += static_cast<char>(kBreak);
  return *this;
}

}  // namespace dos_test
