// write_layout FILE: writes the nasm include of the launcher image's fixed
// places, script data block fields and step opcodes, from steps.h. The
// image is assembled with it, so that the 8086 code, both players and the
// installer take these numbers from one source.
#include <cstdio>

#include "launcher/steps.h"

namespace {

struct Constant {
  const char* name;
  unsigned value;
};

using namespace launcher;

constexpr Constant kConstants[] = {
    {"IMAGE_SIZE", kImageSize},
    {"LOAD_BASE", kLoadBase},
    {"KEPT_PARAGRAPHS", kKeptParagraphs},
    {"DATA_BLOCK_ADDRESS_OFFSET", kDataBlockAddressOffset},
    {"DATA_BLOCK_OFFSET", kDataBlockOffset},
    {"TAIL_COUNT_OFFSET", kTailCountOffset},
    {"SLOT_BLOCK_OFFSET", kSlotBlockOffset},
    {"SLOT_BLOCK_SIZE", kSlotBlockSize},
    {"SLOT_WIDTH", kSlotWidth},
    {"TAIL_END_OFFSET", kTailEndOffset},
    {"FIRST_STEP_ADDRESS", kFirstStepAddress},

    {"DB_FIRST_STEP", kFirstStep},
    {"DB_STACK_TOP", kStackTop},
    {"DB_MEMORY_KEPT", kMemoryKept},
    {"DB_EXPANSION_BUFFER", kExpansionBuffer},
    {"DB_SEARCH_RECORD", kSearchRecord},
    {"DB_PATH_WORK_AREA", kPathWorkArea},
    {"DB_VARIABLE_LIST", kVariableList},
    {"DB_LABEL_TABLE", kLabelTable},
    {"DB_ENVIRONMENT", kEnvironment},
    {"DB_EXIT_CODE", kExitCode},
    {"DB_PARAMETER_SHIFT", kParameterShift},
    {"DB_ECHO_SETTING", kEchoSetting},
    {"DB_OUTPUT_ATTRIBUTE", kOutputAttribute},

    {"OP_NOP", kNop},
    {"OP_ECHO", kEcho},
    {"OP_CLEAR", kClear},
    {"OP_CURSOR", kCursor},
    {"OP_WRITE", kWrite},
    {"OP_WRITE_EXPAND", kWriteExpand},
    {"OP_IF_EXIST", kIfExist},
    {"OP_IF_NOT_EXIST", kIfNotExist},
    {"OP_INTERPRETER", kInterpreter},
    {"OP_RUN", kRun},
    {"OP_PAUSE", kPause},
    {"OP_GOTO", kGoto},
    {"OP_END", kEnd},
    {"OP_COUNT", kOpCount},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_layout FILE\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "; Written by the build from launcher/steps.h; change the numbers there.\n");
  for (const Constant& c : kConstants) std::fprintf(out, "%-27s equ %u\n", c.name, c.value);
  if (std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
