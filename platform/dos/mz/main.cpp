// mzexe: puts the MZ header in front of a linked DOS image.
//   mzexe IMAGE OUT.EXE MEM_PARAS CS IP SS SP   (numbers in C notation)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/mz/mz_header.h"

namespace {

// Base 0 takes decimal, 0x hexadecimal and leading-0 octal. Empty text and trailing characters are
// refused, and value is set only on success.
bool number(const char* text, uint32_t& value) {
  char* end = nullptr;
  unsigned long v = std::strtoul(text, &end, 0);
  if (!*text || *end || v > 0xFFFFFFFFul) return false;
  value = static_cast<uint32_t>(v);
  return true;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "mzexe: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) return fail("usage: mzexe IMAGE OUT.EXE MEM_PARAS CS IP SS SP");
  uint32_t v[5];
  // Only MEM_PARAS, the first number, may exceed 16 bits; the other four are narrowed to 16-bit
  // layout fields below.
  for (int i = 0; i < 5; ++i)
    if (!number(argv[3 + i], v[i]) || (i > 0 && v[i] > 0xFFFF)) return fail(std::string("bad number ") + argv[3 + i]);
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return fail(std::string("cannot read ") + argv[1]);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  dos::mz::Layout layout{static_cast<uint32_t>(image.size()), v[0], static_cast<uint16_t>(v[1]), static_cast<uint16_t>(v[2]),
                    static_cast<uint16_t>(v[3]), static_cast<uint16_t>(v[4])};
  dos::mz::Fields fields;
  std::string error;
  // The layout is checked before the output is opened, since opening truncates: a refused layout
  // leaves an existing OUT.EXE as it was.
  if (!dos::mz::fields_for(layout, fields, &error)) return fail(error);
  auto header = dos::mz::bytes_of(fields);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(header.data()), header.size());
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  // Closing flushes what is still buffered, so a write that fails only then also shows in the test
  // that follows.
  out.close();
  if (!out) return fail(std::string("cannot write ") + argv[2]);
  return 0;
}
