#include "tests/launcher/runtime/test_image.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace player_test {
namespace {

using namespace launcher;

constexpr std::size_t kLabelTableOffset = kDataBlockOffset + 37;
constexpr std::size_t kStepOffset = kFirstStepAddress - kLoadBase;

}  // namespace

ImageBuilder::ImageBuilder(std::initializer_list<std::string_view> labels) : bytes_(kImageSize, 0) {
  auto set_word = [this](std::size_t at, uint16_t w) {
    bytes_[at] = static_cast<uint8_t>(w);
    bytes_[at + 1] = static_cast<uint8_t>(w >> 8);
  };
  set_word(kDataBlockAddressOffset, kDataBlockOffset + kLoadBase);
  set_word(kDataBlockOffset + kFirstStep, kFirstStepAddress);
  set_word(kDataBlockOffset + kVariableList, 0xFFFF);
  set_word(kDataBlockOffset + kLabelTable, kLabelTableOffset - kDataBlockOffset);
  bytes_[kDataBlockOffset + kOutputAttribute] = 0;
  std::size_t at = kLabelTableOffset;
  std::size_t n = 0;
  for (std::string_view name : labels) {
    std::size_t size = 5 + name.size();
    set_word(at, ++n == labels.size() ? 0xFFFF : static_cast<uint16_t>(size));
    set_word(at + 2, kFirstStepAddress);
    bytes_[at + 4] = static_cast<uint8_t>(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) bytes_[at + 5 + i] = static_cast<uint8_t>(name[i]);
    records_.emplace_back(std::string(name), static_cast<uint16_t>(at));
    at += size;
  }
  text_ = at;
  step_ = kStepOffset;
}

uint16_t ImageBuilder::text(std::string_view chars) {
  uint16_t address = static_cast<uint16_t>(text_ + kLoadBase);
  for (char c : chars) bytes_.at(text_++) = static_cast<uint8_t>(c);
  bytes_.at(text_++) = 0;
  if (text_ > kStepOffset) throw std::length_error("test image texts overrun the step list");
  return address;
}

uint16_t ImageBuilder::argument(std::string_view chars) {
  uint16_t address = static_cast<uint16_t>(text_ + kLoadBase);
  bytes_.at(text_++) = static_cast<uint8_t>(chars.size() + 1);
  for (char c : chars) bytes_.at(text_++) = static_cast<uint8_t>(c);
  bytes_.at(text_++) = '\r';
  if (text_ > kStepOffset) throw std::length_error("test image texts overrun the step list");
  return address;
}

uint16_t ImageBuilder::argument_at(std::size_t offset, std::string_view chars) {
  if (text_ > offset) throw std::length_error("test image texts overrun a fixed place");
  text_ = offset;
  return argument(chars);
}

uint16_t ImageBuilder::label(std::string_view name) const {
  for (const auto& [n, at] : records_)
    if (n == name) return static_cast<uint16_t>(at + kLoadBase);
  throw std::invalid_argument("no such label in the test image");
}

void ImageBuilder::mark(std::string_view name) {
  std::size_t record = label(name) - kLoadBase;
  uint16_t address = static_cast<uint16_t>(step_ + kLoadBase);
  bytes_[record + 2] = static_cast<uint8_t>(address);
  bytes_[record + 3] = static_cast<uint8_t>(address >> 8);
}

void ImageBuilder::interpreter(std::string_view t) {
  op(kInterpreter);
  std::string with_cr(t);
  with_cr += '\r';
  word(text(with_cr));
}

void ImageBuilder::pause(std::string_view prompt) {
  op(kPause);
  word(prompt.empty() ? 0 : text(prompt));
}

void ImageBuilder::set_data_byte(uint16_t field, uint8_t value) { bytes_[kDataBlockOffset + field] = value; }

std::vector<uint8_t> cycle_image(std::string_view slot1, std::string_view slot2) {
  ImageBuilder b({"CHKFILES", "LOAD", "RUNBATCH", "END"});
  std::string tail = " /" + std::string(slot1).substr(0, 50);
  tail.resize(52, ' ');
  tail += " /" + std::string(slot2).substr(0, 50);
  tail.resize(104, ' ');

  b.echo(0);
  b.clear();
  b.cursor("0 0");
  b.write("TAVLOOP ver. 1.24.0 (t)\r\n");
  b.write("Checking files...\r\n");
  b.mark("CHKFILES");
  b.if_exist("%MENUTEMP%\\$$menu$$.bat");
  b.interpreter("/C DEL %MENUTEMP%\\$$menu$$.bat");
  b.if_exist("%MENUTEMP%\\$return$.fil");
  b.interpreter("/C DEL %MENUTEMP%\\$return$.fil");
  b.if_exist("%MENUPROG%\\tavpick.exe");
  b.go("LOAD");
  b.write_expand("%MENUPROG%\\TAVPICK.EXE not found... see your network administrator.\r\n");
  b.go("END");
  b.mark("LOAD");
  b.write("Loading menu...\r\n");
  uint16_t shell = b.text("%MENUPROG%\\TAVPICK");
  b.run(shell, b.argument_at(kTailCountOffset, tail));
  b.clear();
  b.cursor("0 0");
  b.if_exist("%MENUTEMP%\\$$menu$$.bat");
  b.go("RUNBATCH");
  b.write("Type TAVLOOP to return to the menu.\r\n");
  b.write("Returning to DOS...\r\n");
  b.go("END");
  b.mark("RUNBATCH");
  b.run("%MENUTEMP%\\$$MENU$$.bat", " ");
  b.interpreter("/C DEL %MENUTEMP%\\$$menu$$.bat");
  b.if_not_exist("%MENUTEMP%\\$pause$.fil");
  b.go("LOAD");
  b.pause("Strike a key to return to the menu...");
  b.interpreter("/C DEL %MENUTEMP%\\$pause$.fil");
  b.clear();
  b.cursor("0 0");
  b.go("LOAD");
  b.mark("END");
  b.end(0);
  return b.bytes();
}

std::vector<uint8_t> built_image() {
  std::ifstream in(TAVLOOP_IMAGE_PATH, std::ios::binary);
  if (in) return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return {};
}

}  // namespace player_test
