// A launcher image in memory: its fixed places, texts and step list.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace launcher {

// One decoded step: the opcode and its operands.
struct Step {
  uint8_t op;
  uint8_t length;
  uint8_t value;    // the byte operand of a setting or exit-code step
  uint16_t first;   // the first address operand
  uint16_t second;  // the second address operand (the argument text of a run step)
};

// Why bytes are not a launcher image.
enum class ImageFault : uint8_t {
  None,
  Size,             // not kImageSize bytes
  DataBlock,        // the word at 41 does not name the script data block
  FirstStep,        // the first-step word points outside the step list
  LabelTable,       // the label records do not chain inside the image
  Steps,            // a step reachable from the first step does not decode
};

class Image {
 public:
  explicit Image(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  uint8_t byte(std::size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
  uint16_t word(std::size_t offset) const { return static_cast<uint16_t>(byte(offset) | byte(offset + 1) << 8); }

  uint16_t data_block() const;      // byte offset of the script data block
  uint16_t data_word(uint16_t field) const { return word(data_block() + field); }
  uint8_t data_byte(uint16_t field) const { return byte(data_block() + field); }
  uint16_t first_step() const;      // byte offset of the first step

  // The zero-terminated text at a load address; false when it leaves the image.
  bool text(uint16_t address, std::string_view& text) const;
  // The argument text at a load address: the characters after the count
  // byte, the closing CR included; false when it is malformed.
  bool argument_text(uint16_t address, std::string_view& text) const;
  // The label address that a jump through the label record at address reads;
  // false when address is no record of the label table.
  bool label_target(uint16_t address, uint16_t& offset) const;
  // The step at a byte offset; false when the byte is no opcode or the step
  // leaves the image.
  bool decode(std::size_t offset, Step& step) const;

 private:
  bool offset_of(uint16_t address, std::size_t& offset) const;
  bool operands_sound(const Step& step) const;
  std::span<const uint8_t> bytes_;
};

// Checks that bytes are a launcher image whose step list can be played.
ImageFault check_image(std::span<const uint8_t> bytes);

// A line saying what is wrong, for a message after the file's name.
std::string_view describe(ImageFault fault);

}  // namespace launcher
