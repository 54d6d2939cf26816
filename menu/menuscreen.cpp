// The menu screen's frame, title, slots, description row and bottom bar.
#include "menu/menuscreen.h"

#include "core/format.h"
#include "core/setting_names.h"
#include "menu/images.h"
#include "platform/pc.h"
#include "toolkit/dates.h"
#include "toolkit/helpers.h"
#include "toolkit/video.h"

namespace menu {

namespace {

constexpr int16_t kHeaderRow1 = 3;
constexpr int16_t kHeaderRow2 = 4;
constexpr int16_t kVersionRow = 5;
constexpr int16_t kWeekdayCol = 6;
constexpr int16_t kDateEndCol = 75;

constexpr std::size_t kShadeLength = 80;

struct ShadeText {
  char bytes[kShadeLength];
  constexpr ShadeText() : bytes{} {
    for (char& c : bytes) c = static_cast<char>(0xB0);
  }
};

constexpr ShadeText kShade;

// Slots 1 to 13 stand in the left column, 14 to 26 in the right one.
constexpr int16_t kSlotsPerColumn = 13;
constexpr int16_t kFirstSlotRow = 10;
constexpr int16_t kLeftSlotCol = 9;
constexpr int16_t kRightSlotCol = 45;

void DrawDateLine(const Scheme& colours) {
  core::Text date = tk::SystemDateText();
  int16_t month, day, year;
  core::Text month_name, weekday;
  tk::MONTHDAY(date, month, day, year, month_name, weekday);
  tk::PutText(weekday.view(), kVersionRow, kWeekdayCol, colours.version, 0, 1);
  core::Text right = month_name;
  core::append_signed_decimal(right, day);
  right.append(",");
  core::append_signed_decimal(right, year);
  tk::PutText(right.view(), kVersionRow, static_cast<int16_t>(kDateEndCol + 1 - right.size()), colours.version, 0, 1);
}

int16_t BarColumn(std::string_view frame) { return static_cast<int16_t>(41 - frame.size() / 2); }

}  // namespace

bool MonoScheme() {
  core::Text value;
  if (!pc::env_get(core::setting::kTavScrn, value)) return pc::adapter() == pc::Adapter::Mono;
  for (std::size_t i = 0; i < value.size(); ++i) value[i] = core::upper(value[i]);
  return value == "MONO";
}

void DrawFrame(const Scheme& colours, bool mono, std::string_view header1, std::string_view header2,
               std::string_view row5) {
  tk::ShowImage(MenuBackgroundImage(mono));
  tk::CLEARLIN(kBarRow);
  tk::CENTER(header1, kHeaderRow1, colours.header);
  tk::CENTER(header2, kHeaderRow2, colours.header);
  tk::CENTER(row5, kVersionRow, colours.version);
  DrawDateLine(colours);
}

std::string_view ShadeRow() { return std::string_view(kShade.bytes, kShadeLength); }

void WriteShadeRow(const Scheme& colours) { tk::PutText(ShadeRow(), kDescriptionRow, 1, colours.shade, 0, 1); }

void DrawTitle(std::string_view title, const Scheme& colours) {
  tk::CENTER(tk::TRIMMED(title).view(), kTitleRow, colours.title);
}

void DrawSlots(const MenuTable& menu, const Scheme& colours) {
  for (int16_t slot = 1; slot <= kSlots; ++slot) {
    int16_t row, col;
    ItemCell(slot, row, col);
    tk::PutText(menu.items[slot - 1].text.view(), row, col, colours.item, 0, 1);
  }
}

void ItemCell(int16_t selection, int16_t& row, int16_t& col) {
  if (selection > kSlotsPerColumn) {
    col = kRightSlotCol;
    row = static_cast<int16_t>(selection - kSlotsPerColumn + kFirstSlotRow - 1);
  } else {
    col = kLeftSlotCol;
    row = static_cast<int16_t>(selection + kFirstSlotRow - 1);
  }
}

int16_t ItemAtCell(int16_t row, int16_t col) {
  if (row < kFirstSlotRow || row >= kFirstSlotRow + kSlotsPerColumn) return 0;
  if (col >= kLeftSlotCol && col < kLeftSlotCol + kTextWidth) return static_cast<int16_t>(row - kFirstSlotRow + 1);
  if (col >= kRightSlotCol && col < kRightSlotCol + kTextWidth)
    return static_cast<int16_t>(row - kFirstSlotRow + 1 + kSlotsPerColumn);
  return 0;
}

void ShowDescription(const MenuItem& item, const Scheme& colours) {
  WriteShadeRow(colours);
  core::Text description(item.description.view());
  tk::STRIP(description);
  if (description.empty()) return;
  core::Text line(" ");
  line.append(description.view());
  line.append(" ");
  tk::CENTER(line.view(), kDescriptionRow, colours.item);
}

void DrawBar(std::string_view frame, std::string_view labels, const Scheme& colours) {
  tk::CLEARLIN(kBarRow);
  tk::CENTER(frame, kBarRow, colours.title);
  tk::PutTextOver(labels, kBarRow, BarColumn(labels), colours.item, 0, 1);
}

int BarLabelAt(std::string_view labels, int16_t row, int16_t col) {
  const int at = col - BarColumn(labels);
  if (row != kBarRow || at < 0 || at >= static_cast<int>(labels.size()) || labels[at] == ' ') return 0;
  int label = 0;
  for (int i = 0; i <= at; ++i)
    if (labels[i] != ' ' && (i == 0 || labels[i - 1] == ' ')) ++label;
  return label;
}

}  // namespace menu
