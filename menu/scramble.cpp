// The string scrambler of menu files and the return-state file.
#include "menu/menufile.h"

namespace menu {

void Scramble(char* bytes, std::size_t size, std::string_view key) {
  if (size == 0 || key.empty()) return;
  std::size_t k = 0;
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>(bytes[i] ^ key[k] ^ 0x80);
    if (++k == key.size()) k = 0;  // a running index instead of i % length: no division
  }
}

void Scramble(core::Text& text, std::string_view key) { Scramble(text.data(), text.size(), key); }

}  // namespace menu
