// The built launcher image against its fixed layout: sizes, the data block,
// the label table, the shell tail with its header slots, the step list and
// the hex pieces that the installer holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/steps.h"
#include "tavloop_hex.h"

namespace {

using launcher::Op;

std::vector<uint8_t> read_image() {
  std::vector<uint8_t> bytes;
  if (std::FILE* f = std::fopen(TAVLOOP_IMAGE, "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

class Image : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = read_image();
    ASSERT_EQ(image_.size(), 3295u) << TAVLOOP_IMAGE;
  }
  uint16_t word(size_t offset) const { return image_[offset] | image_[offset + 1] << 8; }
  uint8_t at_address(uint16_t address) const { return image_.at(address - launcher::kLoadBase); }
  uint16_t word_at_address(uint16_t address) const { return word(address - launcher::kLoadBase); }
  // The zero-terminated text at a load address.
  std::string text_at(uint16_t address) const {
    std::string text;
    for (size_t i = address - launcher::kLoadBase; i < image_.size() && image_[i] != 0; ++i)
      text += static_cast<char>(image_[i]);
    return text;
  }
  // The argument text (count byte in front, count including the CR) at a load address.
  std::string argument_at(uint16_t address) const {
    size_t offset = address - launcher::kLoadBase;
    return std::string(reinterpret_cast<const char*>(&image_[offset + 1]), image_[offset]);
  }
  std::vector<uint8_t> image_;
};

TEST_F(Image, FixedWordsAndDataBlockHeader) {
  EXPECT_EQ(word(41), 0x082C);
  struct Field { size_t offset; unsigned width; uint16_t value; };
  const Field fields[] = {
      {0, 2, 0x0B05}, {2, 2, 0x10E0}, {4, 2, 0x010F}, {6, 2, 0x0CDE}, {8, 2, 0x0DDF},
      {10, 2, 0x0EE0}, {12, 2, 0xFFFF}, {24, 2, 0x0025}, {26, 2, 0}, {28, 2, 0},
      {30, 1, 0}, {31, 1, 0}, {32, 2, 0}, {34, 1, 0}, {35, 1, 0}, {36, 1, 0},
  };
  const size_t block = launcher::kDataBlockOffset;
  for (const Field& f : fields) {
    uint16_t actual = f.width == 2 ? word(block + f.offset) : image_[block + f.offset];
    EXPECT_EQ(actual, f.value) << "data block field at offset " << f.offset;
  }
  for (size_t i = 14; i < 24; ++i) EXPECT_EQ(image_[block + i], 0) << "unused byte " << i;
}

// While a child runs only the kept paragraphs remain. They must hold the
// image, the 43-byte search record beyond it, the path work area with the
// longest path the run time builds there, and the stack below its top.
TEST_F(Image, KeptMemoryHoldsTheWorkAreasAndTheStack) {
  const size_t block = launcher::kDataBlockOffset;
  const unsigned kept_bytes = word(block + launcher::kMemoryKept) * 16u;
  const unsigned image_end = launcher::kLoadBase + image_.size();
  const unsigned search_record = word(block + launcher::kSearchRecord);
  const unsigned path_area = word(block + launcher::kPathWorkArea);
  const unsigned stack_top = word(block + launcher::kStackTop);
  EXPECT_EQ(kept_bytes, 4336u);
  EXPECT_GE(search_record, image_end);
  EXPECT_LE(search_record + 43, path_area);
  // 4 reserved bytes, "C:\", a DOS current directory (at most 63 characters)
  // and its "\", a 255-character expanded name, ".COM" and the zero byte.
  const unsigned longest_path = 4 + 3 + 63 + 1 + 255 + 4 + 1;
  // Room for the run time's nested calls and the registers DOS keeps on the
  // caller's stack while a child runs.
  const unsigned stack_room = 128;
  EXPECT_LE(path_area + longest_path, stack_top - stack_room);
  EXPECT_LE(stack_top, kept_bytes);
}

TEST_F(Image, LabelTableRecords) {
  struct Record { std::string_view name; uint16_t address; };
  const Record expected[] = {{"CHKFILES", 0x0B2D}, {"LOAD", 0x0BD8}, {"RUNBATCH", 0x0C46}, {"END", 0x0CD1}};
  size_t offset = launcher::kDataBlockOffset + word(launcher::kDataBlockOffset + launcher::kLabelTable);
  EXPECT_EQ(offset, 1873u);
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Record& r = expected[i];
    const uint8_t length = image_[offset + 4];
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&image_[offset + 5]), length), r.name);
    EXPECT_EQ(word(offset + 2), r.address) << r.name;
    const uint16_t distance = word(offset);
    if (i + 1 == std::size(expected)) {
      EXPECT_EQ(distance, 0xFFFF) << "last record";
      EXPECT_EQ(offset + 5 + length, 1916u) << "the label table is 43 bytes";
    } else {
      EXPECT_EQ(distance, 5u + length) << r.name;
      offset += distance;
    }
  }
}

TEST_F(Image, ShellTailWithHeaderSlots) {
  EXPECT_EQ(image_[2211], 105);
  EXPECT_EQ(image_[2212], ' ');
  EXPECT_EQ(image_[2213], '/');
  EXPECT_EQ(image_[2264], ' ');
  EXPECT_EQ(image_[2265], '/');
  EXPECT_EQ(image_[2316], 13);
  for (size_t i = 2214; i <= 2263; ++i) EXPECT_EQ(image_[i], 'x') << "slot 1 byte " << i;
  for (size_t i = 2266; i <= 2315; ++i) EXPECT_EQ(image_[i], 'x') << "slot 2 byte " << i;
  EXPECT_EQ(launcher::kSlotBlockOffset + launcher::kSlotBlockSize, launcher::kTailEndOffset);
}

TEST_F(Image, ExpansionAreaIsZero) {
  for (size_t i = 3036; i < image_.size(); ++i) EXPECT_EQ(image_[i], 0) << "byte " << i;
}

// One step as the list holds it, with its text operands read out.
struct Step {
  uint8_t op;
  std::string text;      // first operand's text (argument texts without their count)
  std::string argument;  // kRun: the argument text; kGoto: the label name
  uint8_t value = 0;     // kEcho, kEnd: the byte operand
};

class StepList : public Image {
 protected:
  // Decodes the list from the first step to the END step, skipping kNop
  // padding, and records the address of every step boundary.
  void decode() {
    uint16_t address = word(launcher::kDataBlockOffset + launcher::kFirstStep);
    ASSERT_EQ(address, launcher::kFirstStepAddress);
    const uint16_t list_end = launcher::kLoadBase + 3036;
    for (;;) {
      ASSERT_LT(address, list_end) << "the step list runs past its region";
      boundaries_.push_back(address);
      const uint8_t op = at_address(address);
      const uint8_t length = launcher::step_length(op);
      ASSERT_NE(length, 0) << "no opcode at " << std::hex << address;
      ASSERT_LE(address + length, list_end);
      if (op != launcher::kNop) steps_.push_back(read_step(address));
      address += length;
      if (op == launcher::kEnd) break;
    }
    end_ = address;
  }
  std::string label_name(uint16_t record) const {
    const size_t offset = record - launcher::kLoadBase;
    return std::string(reinterpret_cast<const char*>(&image_[offset + 5]), image_[offset + 4]);
  }
  Step read_step(uint16_t address) const {
    Step s{at_address(address), {}, {}};
    switch (s.op) {
      case launcher::kEcho: case launcher::kEnd: s.value = at_address(address + 1); break;
      case launcher::kGoto: s.argument = label_name(word_at_address(address + 1)); break;
      case launcher::kRun:
        s.text = text_at(word_at_address(address + 1));
        s.argument = argument_at(word_at_address(address + 3));
        break;
      case launcher::kClear: break;
      default: {
        const uint16_t operand = word_at_address(address + 1);
        if (operand != 0) s.text = text_at(operand);
      }
    }
    return s;
  }
  std::vector<uint16_t> boundaries_;
  std::vector<Step> steps_;
  uint16_t end_ = 0;
};

TEST_F(StepList, LabelsLandOnStepBoundaries) {
  ASSERT_NO_FATAL_FAILURE(decode());
  size_t record = launcher::kDataBlockOffset + word(launcher::kDataBlockOffset + launcher::kLabelTable);
  for (;;) {
    const uint16_t address = word(record + 2);
    EXPECT_NE(std::find(boundaries_.begin(), boundaries_.end(), address), boundaries_.end())
        << "label at " << std::hex << address << " is inside a step";
    if (word(record) == 0xFFFF) break;
    record += word(record);
  }
  EXPECT_EQ(at_address(0x0CD1), launcher::kEnd) << "END label holds the END step";
}

// The launcher cycle, step by step, with its messages and templates.
TEST_F(StepList, HoldsTheLauncherCycle) {
  ASSERT_NO_FATAL_FAILURE(decode());
  const std::string tail = " /" + std::string(50, 'x') + " /" + std::string(50, 'x') + "\r";
  const Step expected[] = {
      {launcher::kEcho, "", "", 0},
      {launcher::kClear, "", ""},
      {launcher::kCursor, "0 0", ""},
      {launcher::kWrite, "TAVLOOP ver. 1.24.0 (t)\r\n", ""},
      {launcher::kWrite, "Checking files...\r\n", ""},
      // CHKFILES
      {launcher::kIfExist, "%MENUTEMP%\\$$menu$$.bat", ""},
      {launcher::kInterpreter, "/C DEL %MENUTEMP%\\$$menu$$.bat\r", ""},
      {launcher::kIfExist, "%MENUTEMP%\\$return$.fil", ""},
      {launcher::kInterpreter, "/C DEL %MENUTEMP%\\$return$.fil\r", ""},
      {launcher::kIfExist, "%MENUPROG%\\tavpick.exe", ""},
      {launcher::kGoto, "", "LOAD"},
      {launcher::kWriteExpand, "%MENUPROG%\\TAVPICK.EXE not found... see your network administrator.\r\n", ""},
      {launcher::kGoto, "", "END"},
      // LOAD
      {launcher::kWrite, "Loading menu...\r\n", ""},
      {launcher::kRun, "%MENUPROG%\\TAVPICK", tail},
      {launcher::kClear, "", ""},
      {launcher::kCursor, "0 0", ""},
      {launcher::kIfExist, "%MENUTEMP%\\$$menu$$.bat", ""},
      {launcher::kGoto, "", "RUNBATCH"},
      {launcher::kWrite, "Type TAVLOOP to return to the menu.\r\n", ""},
      {launcher::kWrite, "Returning to DOS...\r\n", ""},
      {launcher::kGoto, "", "END"},
      // RUNBATCH
      {launcher::kRun, "%MENUTEMP%\\$$MENU$$.bat", " \r"},
      {launcher::kInterpreter, "/C DEL %MENUTEMP%\\$$menu$$.bat\r", ""},
      {launcher::kIfNotExist, "%MENUTEMP%\\$pause$.fil", ""},
      {launcher::kGoto, "", "LOAD"},
      {launcher::kPause, "Strike a key to return to the menu...", ""},
      {launcher::kInterpreter, "/C DEL %MENUTEMP%\\$pause$.fil\r", ""},
      {launcher::kClear, "", ""},
      {launcher::kCursor, "0 0", ""},
      {launcher::kGoto, "", "LOAD"},
      // END
      {launcher::kEnd, "", "", 0},
  };
  ASSERT_EQ(steps_.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(steps_[i].op, expected[i].op) << "step " << i;
    EXPECT_EQ(steps_[i].text, expected[i].text) << "step " << i;
    EXPECT_EQ(steps_[i].argument, expected[i].argument) << "step " << i;
    EXPECT_EQ(steps_[i].value, expected[i].value) << "step " << i;
  }
}

// Texts handed to the command interpreter carry their count in front, like
// every argument text; the two used without expansion have no zero after the CR.
TEST_F(StepList, ArgumentTextsCarryTheirCount) {
  ASSERT_NO_FATAL_FAILURE(decode());
  uint16_t address = launcher::kFirstStepAddress;
  while (address < end_) {
    const uint8_t op = at_address(address);
    if (op == launcher::kInterpreter) {
      const uint16_t text = word_at_address(address + 1);
      const std::string chars = text_at(text);
      EXPECT_EQ(at_address(text - 1), chars.size()) << "count before " << chars;
    }
    if (op == launcher::kRun) {
      const uint16_t argument = word_at_address(address + 3);
      const uint8_t count = at_address(argument);
      EXPECT_EQ(at_address(argument + count), '\r');
      EXPECT_NE(at_address(argument + count + 1), 0) << "no zero after the CR";
    }
    address += launcher::step_length(op);
  }
}

TEST_F(Image, HexPiecesHoldTheImage) {
  ASSERT_EQ(launcher_image::kPieceCount, 206);
  std::string joined;
  for (int i = 0; i < launcher_image::kPieceCount; ++i) {
    const std::string_view piece = launcher_image::kPieces[i];
    EXPECT_EQ(piece.size(), i + 1 < launcher_image::kPieceCount ? 32u : 30u) << "piece " << i;
    joined += piece;
  }
  ASSERT_EQ(joined.size(), 6590u);
  EXPECT_EQ(joined.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  for (size_t n = 0; n < image_.size(); ++n) {
    const unsigned byte = std::stoul(joined.substr(2 * n, 2), nullptr, 16);
    ASSERT_EQ(byte, image_[n]) << "byte " << n;
  }
  // The slot block starts at digit 4,427 (counted from 1): byte 2,213, "/".
  EXPECT_EQ(joined.substr(4426, 2), "2F");
}

}  // namespace
