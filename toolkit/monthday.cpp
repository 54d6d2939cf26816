// MONTHDAY and the calendar pieces it uses: weekday and month names, the
// weekday of a date, and today's date text. The weekday is computed from the
// date itself, so the system date is never touched.
#include "core/format.h"
#include "platform/pc.h"
#include "toolkit/dates.h"
#include "toolkit/helpers.h"

namespace tk {

namespace {

constexpr std::string_view kWeekdays = "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";
constexpr std::string_view kMonths = "JanuaryFebruaryMarchAprilMayJuneJulyAugustSeptemberOctoberNovemberDecemberXXXXX";

bool starts_name(char c) { return (c & 32) == 0; }

bool leap(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in(int32_t year, int month) {
  static constexpr uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

}  // namespace

void MonthName(int16_t month, core::Text& name) {
  int n = ((month - 1) & 15) + 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    if (!starts_name(kMonths[i])) continue;
    if (n-- == 0) break;
    start = i;
  }
  std::size_t end = start + 1;
  while (end < kMonths.size() && !starts_name(kMonths[end])) ++end;
  name.assign(kMonths.substr(start, end - start));
}

int16_t DayOfWeek(int16_t year, int16_t month, int16_t day) {
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > days_in(year, month)) return 0;
  // January and February count with the year before, so that a leap day
  // falls at the end of the year counted.
  static constexpr uint8_t kOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int32_t y = month < 3 ? year - 1 : year;
  int32_t w = (y + y / 4 - y / 100 + y / 400 + kOffset[month - 1] + day) % 7;
  return static_cast<int16_t>(w + 1);
}

core::Text SystemDateText() {
  pc::Date today = pc::system_date();
  core::Text text;
  core::append_decimal_width(text, static_cast<uint32_t>(today.month), 2);
  text.push_back('-');
  core::append_decimal_width(text, static_cast<uint32_t>(today.day), 2);
  text.push_back('-');
  core::append_decimal_width(text, static_cast<uint32_t>(today.year), 4);
  return text;
}

void MONTHDAY(core::Text& date, int16_t& month, int16_t& day, int16_t& year, core::Text& month_name,
              core::Text& weekday_name) {
  DATES2N(month, day, year, date);
  int16_t w = DayOfWeek(year, month, day);
  // A date the calendar does not hold has no weekday: the name stays empty.
  weekday_name.clear();
  if (w != 0) {
    weekday_name.assign(kWeekdays.substr(static_cast<std::size_t>(9 * w - 9), 9));
    STRIP(weekday_name);
  }
  MonthName(month, month_name);
  date.assign(weekday_name);
  date.append(", ");
  date.append(month_name);
  core::append_signed_decimal(date, day);
  date.append(",");
  core::append_signed_decimal(date, year);
}

}  // namespace tk
