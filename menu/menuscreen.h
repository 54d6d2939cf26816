// The menu screen as users see it, drawn from what the caller gives: the
// colour scheme, the frame with the header lines and the centred text of
// row 5, a menu's title and its 26 slots, the description row and a bottom
// bar of labelled keys. The shell draws its menus with it, and the menu
// editor shows the menus it edits on the same screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "menu/menufile.h"

namespace menu {

// The attribute of each colour role of the menu screen.
struct Scheme {
  uint8_t highlight;  // the selected slot, input fields
  uint8_t item;       // item texts, messages on rows 24 and 25, the clock
  uint8_t title;      // menu title, bottom bar
  uint8_t shade;      // shade row on row 24, configuration symbol
  uint8_t header;     // header lines on rows 3 and 4
  uint8_t version;    // row 5: version text, weekday, date
};

inline constexpr Scheme kColourScheme = {0x74, 0x0E, 0x03, 0x03, 0x70, 0x71};
inline constexpr Scheme kMonoScheme = {0x70, 0x07, 0x0F, 0x0F, 0x0F, 0x0F};

constexpr int16_t kTitleRow = 8;
constexpr int16_t kDescriptionRow = 24;
constexpr int16_t kBarRow = 25;

// True for the monochrome scheme: when TAVSCRN, in capitals, is exactly
// "MONO", and when TAVSCRN is not set and the display is a monochrome one
// (which would show the colour scheme's bar as dim text).
bool MonoScheme();

// The frame of the screen: the background image of the scheme, row 25
// cleared, the header lines on rows 3 and 4, row5 centred on row 5 with the
// weekday and the date beside it.
void DrawFrame(const Scheme& colours, bool mono, std::string_view header1, std::string_view header2,
               std::string_view row5);

std::string_view ShadeRow();                                 // 80 light-shade characters (0xB0)
void WriteShadeRow(const Scheme& colours);                   // the shade row on row 24 in the shade colour

void DrawTitle(std::string_view title, const Scheme& colours);  // trimmed, centred on row 8
void DrawSlots(const MenuTable& menu, const Scheme& colours);   // every slot's 30 characters in the item colour
void ItemCell(int16_t selection, int16_t& row, int16_t& col);   // screen cell of a slot's text
int16_t ItemAtCell(int16_t row, int16_t col);                   // slot 1 to 26 under a cell, 0 for none
// Row 24: the shade row and, when the entry has one, its trimmed description.
void ShowDescription(const MenuItem& item, const Scheme& colours);

// Row 25: frame centred in the title colour, then labels over it in the
// item colour with their blanks leaving the frame's cells as they are; both
// texts have one length.
void DrawBar(std::string_view frame, std::string_view labels, const Scheme& colours);
// The label of the bar under a cell, counted from 1 in the order of the
// labels; 0 when the cell holds none.
int BarLabelAt(std::string_view labels, int16_t row, int16_t col);

}  // namespace menu
