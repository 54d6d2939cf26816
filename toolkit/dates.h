// Date texts: numbers from a date text, weekday and month names, the long date.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"

namespace tk {

void DATES2N(int16_t& month, int16_t& day, int16_t& year, std::string_view date);
void MONTHDAY(core::Text& date, int16_t& month, int16_t& day, int16_t& year, core::Text& month_name,
              core::Text& weekday_name);
core::Text SystemDateText();                       // today as "MM-DD-YYYY"
void MonthName(int16_t month, core::Text& name);   // 13 to 16 give "X"
int16_t DayOfWeek(int16_t year, int16_t month, int16_t day);  // 1 Sunday to 7 Saturday, Gregorian

}  // namespace tk
