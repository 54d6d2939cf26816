/*
 * Turns a layout into MZ header fields, then into the bytes that go in front of the image. A
 * refused layout leaves the caller's fields untouched.
 */
#include "platform/dos/mz/mz_header.h"

#include "platform/host/failure.h"

namespace dos::mz {
namespace {

constexpr uint16_t kSignature = 0x5A4D;  // "MZ"
constexpr uint32_t kPage = 512;
constexpr uint32_t kMaxImage = 0xFFFF * kPage;

}  // namespace

bool fields_for(const Layout& layout, Fields& f, std::string* error) {
  // The header is subtracted from the limit rather than added to image_bytes, where the sum could
  // wrap.
  if (layout.image_bytes == 0 || layout.image_bytes > kMaxImage - kHeaderBytes)
    return host::failed(error, "the image is empty or too large for an MZ file");
  const uint32_t image_paras = (layout.image_bytes + kParagraph - 1) / kParagraph;
  // mem_paras counts the PSP too; this check keeps the min_alloc subtraction below from going
  // under zero.
  if (layout.mem_paras < kPspParagraphs + image_paras)
    return host::failed(error, "the memory the program needs is smaller than its image");
  const uint32_t file_bytes = kHeaderBytes + layout.image_bytes;
  f = Fields{};
  f.signature = kSignature;
  // An image of 1000 bytes makes a file of 1032: 3 pages, the last holding 8 bytes. A remainder of
  // 0 means the last page is full.
  f.last_page_bytes = static_cast<uint16_t>(file_bytes % kPage);
  f.pages = static_cast<uint16_t>((file_bytes + kPage - 1) / kPage);
  f.relocations = 0;
  f.header_paras = static_cast<uint16_t>(kHeaderBytes / kParagraph);
  // Exactly the memory needed: DOS gives the program no more than that.
  f.min_alloc = static_cast<uint16_t>(layout.mem_paras - kPspParagraphs - image_paras);
  f.max_alloc = f.min_alloc;
  f.ss = layout.ss;
  f.sp = layout.sp;
  f.checksum = 0;
  f.ip = layout.ip;
  f.cs = layout.cs;
  // Offset 28 is just past the 14 words; the four bytes left there stay zero.
  f.relocation_table = static_cast<uint16_t>(kHeaderBytes - 4);
  f.overlay = 0;
  return true;
}

std::array<uint8_t, kHeaderBytes> bytes_of(const Fields& f) {
  const uint16_t words[] = {f.signature, f.last_page_bytes, f.pages, f.relocations, f.header_paras,
                            f.min_alloc, f.max_alloc,      f.ss,    f.sp,          f.checksum,
                            f.ip,        f.cs,             f.relocation_table,     f.overlay};
  std::array<uint8_t, kHeaderBytes> out{};
  std::size_t at = 0;
  for (uint16_t w : words) {
    // Low byte first whatever the host's byte order, so 0x5A4D comes out as 'M', 'Z'.
    out[at++] = static_cast<uint8_t>(w);
    out[at++] = static_cast<uint8_t>(w >> 8);
  }
  return out;
}

}  // namespace dos::mz
