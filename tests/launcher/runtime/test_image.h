// Launcher images laid out in memory for tests: the fixed places of the real
// image, a label table, texts and a step list written with the opcodes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/steps.h"

namespace player_test {

class ImageBuilder {
 public:
  // A blank image of the real size with the data block in its place and a
  // label table holding the given names (targets set by mark()).
  explicit ImageBuilder(std::initializer_list<std::string_view> labels);

  uint16_t text(std::string_view chars);      // a zero-terminated text; its load address
  uint16_t argument(std::string_view chars);  // count byte (CR included), chars, CR; its load address
  uint16_t argument_at(std::size_t offset, std::string_view chars);  // the same, from a byte offset on
  uint16_t label(std::string_view name) const;  // the load address of a label's record
  void mark(std::string_view name);           // the label's target is the next step

  // Steps, appended to the step list in order.
  void echo(uint8_t setting) { op(launcher::kEcho); put(setting); }
  void clear() { op(launcher::kClear); }
  void cursor(std::string_view t) { op(launcher::kCursor); word(text(t)); }
  void write(std::string_view t) { op(launcher::kWrite); word(text(t)); }
  void write_expand(std::string_view t) { op(launcher::kWriteExpand); word(text(t)); }
  void if_exist(std::string_view t) { op(launcher::kIfExist); word(text(t)); }
  void if_not_exist(std::string_view t) { op(launcher::kIfNotExist); word(text(t)); }
  void interpreter(std::string_view t);       // the template with its closing CR
  void run(std::string_view name, std::string_view args) { run(text(name), argument(args)); }
  void run(uint16_t name, uint16_t args) { op(launcher::kRun); word(name); word(args); }
  void pause(std::string_view prompt);        // "" for the run time's own prompt
  void go(std::string_view name) { op(launcher::kGoto); word(label(name)); }
  void end(uint8_t code) { op(launcher::kEnd); put(code); }

  void set_data_byte(uint16_t field, uint8_t value);
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  void op(uint8_t code) { put(code); }
  void put(uint8_t b) { bytes_[step_++] = b; }
  void word(uint16_t w) { put(static_cast<uint8_t>(w)); put(static_cast<uint8_t>(w >> 8)); }

  std::vector<uint8_t> bytes_;
  std::vector<std::pair<std::string, uint16_t>> records_;  // name, record offset
  std::size_t text_ = 0;   // next free text byte
  std::size_t step_ = 0;   // next free step byte
};

// The launcher cycle, step for step, with the header slots holding slot1
// and slot2 (each padded or cut to 50 characters).
std::vector<uint8_t> cycle_image(std::string_view slot1 = std::string(50, 'x'), std::string_view slot2 = std::string(50, 'x'));

// The image built from the launcher's assembly source; empty when it cannot
// be read.
std::vector<uint8_t> built_image();

}  // namespace player_test
