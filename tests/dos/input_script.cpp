/*
 * Builds the byte string that FEEDER.COM plays. The constructor writes a head of two bytes, the
 * mouse mode and the number of buttons, and later calls append records: a code byte, then the
 * arguments if there are any. The order of the calls is the order of the records. The methods that
 * add input, waits or conditions return the script for chaining, while the snapshot methods return
 * the snapshot's number.
 */
#include "tests/dos/input_script.h"

#include <gtest/gtest.h>

namespace dos_test {

namespace {

// The values go into the script as they are, so a new code belongs at the end: one put in between
// would shift those after it.
enum Record : uint8_t { kKey = 1, kWait, kSnap, kUntil, kClick, kMove, kBreak, kSnapAtPoll, kHold };

// The keys of the main block that do not type a letter, plain and shifted,
// with their scan codes (US layout); the letters' keys are the toolkit's.
struct OtherKey {
  char plain, shifted;
  uint8_t scan;
};
constexpr OtherKey kOtherKeys[] = {
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'[', '{', 0x1A}, {']', '}', 0x1B}, {';', ':', 0x27},
    {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
    {'/', '?', 0x35}, {' ', ' ', 0x39},
};

}  // namespace

Key keys::of(char ch) {
  if (const uint8_t letter_key = tk::scan::LetterKey(ch)) return {static_cast<uint8_t>(ch), letter_key};
  for (const OtherKey& k : kOtherKeys)
    if (ch == k.plain || ch == k.shifted) return {static_cast<uint8_t>(ch), k.scan};
  // ADD_FAILURE marks the test as failed but does not return, so a key with scan code 0 is still
  // given back.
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
  // For the key a this is 0x1E << 8 | 0x61 = 0x1E61, stored as the bytes 61 1E.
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
  // Both kinds of snapshot share this counter. The number is not in the record; it follows from
  // the record's place among the snapshots.
  return snaps_++;
}

int InputScript::snap_at_poll() {
  bytes_ += static_cast<char>(kSnapAtPoll);
  return snaps_++;
}

InputScript& InputScript::until(int row, int col, std::string_view text) { return screen_condition(kUntil, row, col, text); }

InputScript& InputScript::hold_until(int row, int col, std::string_view text) {
  return screen_condition(kHold, row, col, text);
}

InputScript& InputScript::screen_condition(uint8_t record, int row, int col, std::string_view text) {
  // The length is stored in a single byte.
  EXPECT_LE(text.size(), 255u);
  bytes_ += static_cast<char>(record);
  // The position is a cell index from 0 on rows of 80 columns: row 2, column 5 gives 84.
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
