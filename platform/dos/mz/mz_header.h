// The MZ header of a DOS program without relocations: a 32-byte header in
// front of the image, with the entry, the stack and the memory the program
// needs, all relative to the image's first paragraph.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dos::mz {

constexpr std::size_t kHeaderBytes = 32;
constexpr uint32_t kParagraph = 16;
constexpr uint32_t kPspParagraphs = 0x10;  // the PSP in front of the image

struct Layout {
  uint32_t image_bytes;  // the bytes after the header
  uint32_t mem_paras;    // paragraphs from the PSP to the top of the stack
  uint16_t cs, ip;       // entry; cs relative to the image's first paragraph (FFF0h: the PSP's)
  uint16_t ss, sp;       // stack, likewise
};

// The header's 16-bit fields in file order, from the signature on.
struct Fields {
  uint16_t signature, last_page_bytes, pages, relocations, header_paras, min_alloc, max_alloc, ss, sp, checksum, ip,
      cs, relocation_table, overlay;
};

// The fields for the layout: true. False, with the reason in *error (which
// may be nullptr), when an MZ file cannot hold the layout.
[[nodiscard]] bool fields_for(const Layout& layout, Fields& fields, std::string* error);
std::array<uint8_t, kHeaderBytes> bytes_of(const Fields& fields);

}  // namespace dos::mz
