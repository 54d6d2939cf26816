// Sizes of the DOS programs: the file, and the conventional memory each one
// keeps while it runs. The MZ header asks for exactly the paragraphs the
// program uses (its minimum and maximum allocation are the same) and the
// start-up code shrinks the block to that, so the block is the PSP, the
// load module and the extra paragraphs. A .COM keeps what its start-up
// leaves it; TAVLOOP.COM's own resident size is measured in DOSBox.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kPspBytes = 256;

struct Program {
  const char* name;
  uint32_t goal;  // bytes of memory the program should keep at most; 0: none set
};

uint16_t word_at(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// The memory block of an MZ program, or 0 when the file is no MZ program.
uint32_t block_bytes(const std::vector<unsigned char>& file) {
  if (file.size() < 32 || file[0] != 'M' || file[1] != 'Z') return 0;
  const uint32_t header = word_at(file, 8) * 16u;
  const uint32_t load = static_cast<uint32_t>(file.size()) - header;
  const uint32_t load_paras = (load + 15) / 16;
  return kPspBytes + (load_paras + word_at(file, 10)) * 16;
}

}  // namespace

int main() {
  const Program programs[] = {{"TAVPICK.EXE", 65536}, {"TAVSETUP.EXE", 40960}, {"TAVEDIT.EXE", 0}, {"TAVLOOP.COM", 0}};
  std::printf("%-14s %12s %16s %12s\n", "program", "file bytes", "memory kept", "goal");
  int status = 0;
  for (const Program& p : programs) {
    std::ifstream in(std::string(DOS_BUILD) + "/" + p.name, std::ios::binary);
    if (!in) {
      std::printf("%-14s missing (run make dos)\n", p.name);
      status = 1;
      continue;
    }
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint32_t block = block_bytes(file);
    std::printf("%-14s %12zu", p.name, file.size());
    if (block)
      std::printf(" %16u", block);
    else
      std::printf(" %16s", "(in DOSBox)");
    if (p.goal)
      std::printf(" %12u%s\n", p.goal, block > p.goal ? "  over the goal" : "");
    else
      std::printf(" %12s\n", "-");
  }
  return status;
}
