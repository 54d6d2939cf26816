// The MZ header writer: every field of the header for both layouts, and
// the layouts it refuses.
#include "platform/dos/mz/mz_header.h"

#include <gtest/gtest.h>

namespace {

// The file is 32 + 1,000 = 1,032 bytes, or two pages of 512 and 8 bytes more, hence three pages.
// CS and SS count from the segment where the image is loaded, and 0xFFF0 is -16 paragraphs: that
// wraps back to the PSP, so IP 0100h lands on the first byte of the image.
TEST(MzHeader, OneSegmentProgramStartsLikeACom) {
  // 1,000 bytes of image at PSP:0100h, memory up to 0x6000 from the PSP.
  dos::mz::Layout layout{1000, 0x600, 0xFFF0, 0x0100, 0xFFF0, 0x5FF0};
  dos::mz::Fields f;
  std::string why;
  ASSERT_TRUE(dos::mz::fields_for(layout, f, &why)) << why;
  EXPECT_EQ(f.signature, 0x5A4D);
  EXPECT_EQ(f.last_page_bytes, 1032 % 512);  // 32 header bytes + 1,000
  EXPECT_EQ(f.pages, 3);
  EXPECT_EQ(f.relocations, 0);
  EXPECT_EQ(f.header_paras, 2);
  // 0x600 paragraphs less the PSP's 0x10 and the image's 63.
  EXPECT_EQ(f.min_alloc, 0x600 - 0x10 - 63);
  // Equal limits keep DOS from handing the program more memory than the layout asks for.
  EXPECT_EQ(f.max_alloc, f.min_alloc);
  EXPECT_EQ(f.cs, 0xFFF0);
  EXPECT_EQ(f.ip, 0x0100);
  EXPECT_EQ(f.ss, 0xFFF0);
  EXPECT_EQ(f.sp, 0x5FF0);
  EXPECT_EQ(f.checksum, 0);
  EXPECT_EQ(f.relocation_table, 0x1C);
  EXPECT_EQ(f.overlay, 0);
}

// Here 40,000 bytes are exactly 2,500 paragraphs, so nothing is rounded up. The file of 40,032
// bytes takes 79 pages with 96 bytes in the last.
TEST(MzHeader, TwoSegmentProgramHasItsStackAboveTheCode) {
  dos::mz::Layout layout{40000, 0x1100, 0, 0, 0x06F2, 0xA120};
  dos::mz::Fields f;
  std::string why;
  ASSERT_TRUE(dos::mz::fields_for(layout, f, &why)) << why;
  EXPECT_EQ(f.pages, (40032 + 511) / 512);
  EXPECT_EQ(f.last_page_bytes, 40032 % 512);
  EXPECT_EQ(f.min_alloc, 0x1100 - 0x10 - 2500);
  EXPECT_EQ(f.cs, 0);
  EXPECT_EQ(f.ip, 0);
  EXPECT_EQ(f.ss, 0x06F2);
  EXPECT_EQ(f.sp, 0xA120);
}

// The header counts towards the pages: 992 bytes of image and 32 of header make 1,024, which must
// give two pages and not a third, empty one.
TEST(MzHeader, ImageOfWholePagesEndsInAFullLastPage) {
  dos::mz::Layout layout{1024 - 32, 0x100, 0xFFF0, 0x100, 0xFFF0, 0xFF0};
  dos::mz::Fields f;
  std::string why;
  ASSERT_TRUE(dos::mz::fields_for(layout, f, &why)) << why;
  EXPECT_EQ(f.pages, 2);
  EXPECT_EQ(f.last_page_bytes, 0);  // 0: the last page is full
}

TEST(MzHeader, BytesAreTheFieldsLittleEndianInFileOrder) {
  dos::mz::Layout layout{1000, 0x600, 0xFFF0, 0x0100, 0xFFF0, 0x5FF0};
  dos::mz::Fields f;
  std::string why;
  ASSERT_TRUE(dos::mz::fields_for(layout, f, &why));
  auto bytes = dos::mz::bytes_of(f);
  EXPECT_EQ(bytes[0], 'M');
  EXPECT_EQ(bytes[1], 'Z');
  EXPECT_EQ(bytes[0x08] | bytes[0x09] << 8, 2);       // header paragraphs
  EXPECT_EQ(bytes[0x0E] | bytes[0x0F] << 8, 0xFFF0);  // SS
  EXPECT_EQ(bytes[0x10] | bytes[0x11] << 8, 0x5FF0);  // SP
  EXPECT_EQ(bytes[0x14] | bytes[0x15] << 8, 0x0100);  // IP
  EXPECT_EQ(bytes[0x16] | bytes[0x17] << 8, 0xFFF0);  // CS
  EXPECT_EQ(bytes[0x18] | bytes[0x19] << 8, 0x1C);
  // The relocation table would start at 1Ch but has no entries, so the rest of the header is zero
  // padding.
  for (std::size_t i = 0x1C; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << i;
}

// An image of 1,600 bytes needs 100 paragraphs; 0x10 + 99 leaves it 99 after the PSP, one too few.
TEST(MzHeader, RefusesLayoutsDosCouldNotLoad) {
  struct Case {
    const char* what;
    dos::mz::Layout layout;
  } cases[] = {
      {"empty image", {0, 0x100, 0, 0, 0, 0}},
      {"memory smaller than the image", {1600, 0x10 + 99, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    dos::mz::Fields f;
    std::string why;
    EXPECT_FALSE(dos::mz::fields_for(c.layout, f, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_FALSE(dos::mz::fields_for(c.layout, f, nullptr)) << c.what << ", the reason not wanted";
  }
}

}  // namespace
