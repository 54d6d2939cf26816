// The launcher's step list: a compact byte code that both players execute,
// the 8086 run time inside TAVLOOP.COM and the host player tavloop.
//
// A step is an opcode byte followed by its operands. Addresses are 16-bit
// load addresses (image offset + 0x100), low byte first. Texts are
// zero-terminated; argument texts for a child program are a count byte, the
// characters and a CR, the count including the CR. Labels are addressed by
// their record in the label table (distance word, address word, name length,
// name): a jump reads the record's address word.
#pragma once

#include <cstdint>

namespace launcher {

enum Op : uint8_t {
  kNop = 0x00,         // 1 byte: nothing (pads the list so labels keep their addresses)
  kEcho = 0x01,        // 2 bytes: setting byte; SetEcho
  kClear = 0x02,       // 1 byte: ClearScreen
  kCursor = 0x03,      // 3 bytes: text "row col"; SetCursor
  kWrite = 0x04,       // 3 bytes: text; WriteText of the fixed text
  kWriteExpand = 0x05, // 3 bytes: text; ExpandText, then WriteText of the buffer
  kIfExist = 0x06,     // 3 bytes: name template; ExpandText, FileExists; the next step runs only when found
  kIfNotExist = 0x07,  // 3 bytes: name template; the next step runs only when not found
  kInterpreter = 0x08, // 3 bytes: argument template; ExpandText, then RunInterpreter with the buffer
  kRun = 0x09,         // 5 bytes: name template, argument text; ExpandText of the name, RunProgram
  kPause = 0x0A,       // 3 bytes: prompt text, 0 for the run time's own prompt; PauseForKey
  kGoto = 0x0B,        // 3 bytes: label record; continue at the label's address
  kEnd = 0x0C,         // 2 bytes: exit code; EndProgram
};
constexpr uint8_t kOpCount = kEnd + 1;

// Length in bytes of a step, by opcode; 0 for a byte that is no opcode.
constexpr uint8_t step_length(uint8_t op) {
  constexpr uint8_t kLengths[kOpCount] = {1, 2, 1, 3, 3, 3, 3, 3, 3, 5, 3, 3, 2};
  return op < kOpCount ? kLengths[op] : 0;
}

// Fixed places of the image (byte offsets unless named an address). The
// image's assembly takes them, the fields below and the opcodes above from
// an include the build writes from this file.
constexpr uint16_t kLoadBase = 0x0100;
constexpr uint16_t kImageSize = 3295;
constexpr uint16_t kDataBlockAddressOffset = 41;  // word: load address of the script data block
constexpr uint16_t kDataBlockOffset = 1836;       // load address 0x082C
constexpr uint16_t kTailCountOffset = 2211;       // 105, the shell tail's count including its CR
constexpr uint16_t kSlotBlockOffset = 2213;       // "/" + slot 1 (50) + " /" + slot 2 (50): 103 bytes
constexpr uint16_t kSlotBlockSize = 103;
constexpr uint16_t kSlotWidth = 50;               // each header line in its slot, blank-padded
static_assert(kSlotBlockSize == 1 + kSlotWidth + 2 + kSlotWidth, "the slot block is \"/\" + slot 1 + \" /\" + slot 2");
constexpr uint16_t kTailEndOffset = 2316;         // the tail's closing CR
constexpr uint16_t kFirstStepAddress = 0x0B05;
constexpr uint16_t kKeptParagraphs = 271;         // 4,336 bytes kept while a child runs

// Fields of the script data block header, as offsets from its start.
enum DataBlock : uint16_t {
  kFirstStep = 0,       // word
  kStackTop = 2,        // word
  kMemoryKept = 4,      // word, paragraphs
  kExpansionBuffer = 6, // word; the count byte is the byte before it
  kSearchRecord = 8,    // word
  kPathWorkArea = 10,   // word
  kVariableList = 12,   // word, 0xFFFF = empty
  kLabelTable = 24,     // word, offset from the block start
  kEnvironment = 26,    // word, environment segment
  kExitCode = 30,       // byte, exit code of the last child
  kParameterShift = 31, // byte
  kEchoSetting = 34,    // byte
  kOutputAttribute = 36,  // byte, 7 after start-up
};

}  // namespace launcher
