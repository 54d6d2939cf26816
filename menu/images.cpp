// The stored screen images, painted from the cell tables below and packed at
// compile time.
#include "menu/images.h"

#include "menu/imagebuild.h"

namespace menu {

namespace {

using image::Canvas;
using image::Fill;
using image::Label;

// ---- menu background: rows 1 to 24 ----

constexpr uint8_t kShade = 0xB0;

// Later entries paint over earlier ones.
constexpr Fill kBackgroundFills[] = {
    {1, 1, 1, 80, kShade, 0x03},      // shade border
    {24, 1, 24, 80, kShade, 0x03},
    {2, 1, 23, 3, kShade, 0x03},
    {2, 78, 23, 80, kShade, 0x03},
    {2, 4, 2, 4, 0xC9, 0x70},         // double-line box of the header
    {2, 5, 2, 76, 0xCD, 0x70},
    {2, 77, 2, 77, 0xBB, 0x70},
    {3, 4, 5, 4, 0xBA, 0x70},
    {3, 77, 5, 77, 0xBA, 0x70},
    {3, 5, 5, 76, ' ', 0x70},
    {3, 21, 3, 60, ' ', 0x78},
    {4, 28, 4, 53, ' ', 0x78},
    {6, 4, 6, 4, 0xC8, 0x70},
    {6, 5, 6, 76, 0xCD, 0x70},
    {6, 77, 6, 77, 0xBC, 0x70},
    {7, 4, 7, 4, 0xDA, 0x0E},         // single-line box of the title and the slots
    {7, 5, 7, 76, 0xC4, 0x0E},
    {7, 77, 7, 77, 0xBF, 0x0E},
    {8, 4, 8, 4, 0xB3, 0x0E},
    {8, 77, 8, 77, 0xB3, 0x0E},
    {8, 5, 8, 76, ' ', 0x0E},
    {8, 14, 8, 14, ' ', 0x0C},
    {8, 32, 8, 47, ' ', 0x0C},
    {9, 4, 9, 4, 0xC3, 0x0E},
    {9, 5, 9, 76, 0xC4, 0x0E},
    {9, 77, 9, 77, 0xB4, 0x0E},
    {10, 4, 22, 4, 0xB3, 0x0E},
    {10, 77, 22, 77, 0xB3, 0x0E},
    {10, 5, 22, 5, ' ', 0x0E},
    {10, 76, 22, 76, ' ', 0x0E},
    {10, 6, 22, 75, ' ', 0x0C},
    {23, 4, 23, 4, 0xC0, 0x0E},
    {23, 5, 23, 76, 0xC4, 0x0E},
    {23, 77, 23, 77, 0xD9, 0x0E},
};

// Same attribute as the slot area in the fills above, so a letter and the blanks around it match.
constexpr uint8_t kLetterAttr = 0x0C;
constexpr uint8_t kMonoAttr = 0x0F;

// The order counts: the fills would blank out the slot letters if they came second, and recolour
// reaches only cells already painted.
constexpr Canvas Background(bool mono) {
  Canvas c;
  for (const Fill& f : kBackgroundFills) c.fill(f);
  // Slot letters: "A." to "M." at column 6 and "N." to "Z." at column 42, rows 10 to 22.
  for (int i = 0; i < 13; ++i) {
    // No terminating NUL here, hence the explicit length of 2 in the labels. The last pass, i =
    // 12, gives "M." and "Z." on row 22.
    const char left[2] = {static_cast<char>('A' + i), '.'};
    const char right[2] = {static_cast<char>('N' + i), '.'};
    // The cast is needed because brace initialisation of a Label refuses to narrow an int.
    uint8_t row = static_cast<uint8_t>(10 + i);
    c.label({row, 6, std::string_view(left, 2), kLetterAttr});
    c.label({row, 42, std::string_view(right, 2), kLetterAttr});
  }
  if (mono) c.recolour(kMonoAttr);
  return c;
}

// ---- help box: rows 4 to 24, columns 18 to 64 ----

constexpr uint8_t kHelpFrame = 0x03;
constexpr uint8_t kHelpHeading = 0x03;
constexpr uint8_t kHelpText = 0x0E;

// Painted in order, so the key words have to come last. Their columns are counted by hand: "and
// then press " is 15 characters from column 20, which puts ENTER at 35. When a sentence changes,
// move its key word too. Text from column 20 has 44 columns before it runs over the frame at 64;
// label does not clip.
constexpr Label kHelpLabels[] = {
    {5, 31, "Movement and Selection", kHelpHeading},
    {6, 20, "Use the direction keys to move the high-", kHelpText},
    {7, 20, "lighted bar from one selection to another", kHelpText},
    {8, 20, "and then press ENTER to make the selection.", kHelpText},
    {9, 20, "You may use the mouse by double clicking", kHelpText},
    {10, 20, "with the left mouse button on the item you", kHelpText},
    {11, 20, "wish to choose.  Items may also be selected", kHelpText},
    {12, 20, "by typing the menu letter next to each", kHelpText},
    {13, 20, "entry.", kHelpText},
    {14, 38, "Exiting", kHelpHeading},
    {15, 20, "Press ESCAPE or click the right mouse", kHelpText},
    {16, 20, "button to load the previous menu or exit.", kHelpText},
    {17, 33, "Menu Configuration", kHelpHeading},
    {18, 20, "If you have been given permission by your", kHelpText},
    {19, 20, "network administrator, you may press ALT-C", kHelpText},
    {20, 20, "or double click the left mouse button on", kHelpText},
    {21, 20, "the symbol in the upper left corner of the", kHelpText},
    {22, 20, "screen to access the menu configuration", kHelpText},
    {23, 20, "program.", kHelpText},
    // The key words inside the text, over it in the heading colour.
    {8, 35, "ENTER", kHelpHeading},
    {15, 26, "ESCAPE", kHelpHeading},
    {19, 57, "ALT-C", kHelpHeading},
};

constexpr Canvas HelpBox() {
  Canvas c;
  // The box comes first because it also fills its inside with blanks, which would wipe out the
  // labels.
  c.box(4, 18, 24, 64, image::kSingleFrame, kHelpFrame, kHelpText);
  for (const Label& l : kHelpLabels) c.label(l);
  return c;
}

// ---- saver box: rows 6 to 12, columns 3 to 23 ----

constexpr uint8_t kSaverFrame = 0x0E;
constexpr uint8_t kSaverText = 0x0B;
constexpr uint8_t kDiamond = 0x04;

constexpr Label kSaverLabels[] = {
    {7, 5, "Screen blanked to", kSaverText},
    {8, 6, "prevent burn-in", kSaverText},
    {10, 7, "Press any key", kSaverText},
    {11, 5, "to return to menu", kSaverText},
};

// Three columns apart and centred on 13, the middle of the box's columns 3 to 23.
constexpr uint8_t kDiamondCols[] = {7, 10, 13, 16, 19};

constexpr Canvas SaverBox() {
  Canvas c;
  // The frame attribute serves for the inside as well; the labels then bring their own colour,
  // while the diamonds keep this one.
  c.box(6, 3, 12, 23, image::kSingleFrame, kSaverFrame, kSaverFrame);
  for (const Label& l : kSaverLabels) c.label(l);
  // Equal corners make a rectangle of a single cell.
  for (uint8_t col : kDiamondCols) c.fill({9, col, 9, col, kDiamond, kSaverFrame});
  return c;
}

// The canvas is packed twice: once to count the bytes, as the array size must be a constant, and
// once to store them. A cell outside the canvas stops the build, but a text too long for its row
// just runs on into the next one.
constexpr auto kBackgroundColour = image::Packed<image::PackedSize(Background(false))>(Background(false));
// Sized separately, because one attribute throughout lets runs merge: the blanks of row 8, columns
// 5 to 76, take five runs in colour and a single run of 72 here.
constexpr auto kBackgroundMono = image::Packed<image::PackedSize(Background(true))>(Background(true));
// Only the box is stored, so its first run starts at row 4, column 18: cell 257, byte offset 514.
constexpr auto kHelpBox = image::Packed<image::PackedSize(HelpBox())>(HelpBox());
constexpr auto kSaverBox = image::Packed<image::PackedSize(SaverBox())>(SaverBox());

}  // namespace

// The bytes have static storage and come without a length. A reader must walk run by run until a
// count of 0; searching for the first 0 byte fails, since the background's first run has offset 0
// and so holds zeros right after its count.
const uint8_t* MenuBackgroundImage(bool mono) { return mono ? kBackgroundMono.data() : kBackgroundColour.data(); }
const uint8_t* HelpBoxImage() { return kHelpBox.data(); }
const uint8_t* SaverBoxImage() { return kSaverBox.data(); }

}  // namespace menu
