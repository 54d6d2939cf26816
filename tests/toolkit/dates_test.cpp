// Date texts: the numbers of a date text, month and weekday names, the long date.
#include "fixture.h"
#include "toolkit/dates.h"

namespace {

using toolkit_test::Machine;
using ToolkitDates = Machine;

// A date text and the three numbers expected from it; a part without digits counts as 0.
struct NumbersCase {
  std::string text;
  int16_t month, day, year;
};

// Month, day and year are read by position, so the separators may be any character. Two-digit
// years from 80 to 99 belong to the 1900s and those from 0 to 79 to the 2000s: "80" is 1980, "79"
// is 2079. That is why "zz" gives 2000, while the four-character "zzzz" stays 0.
TEST_F(ToolkitDates, NumbersFromTheFixedPlaces) {
  const NumbersCase cases[] = {
      {"03-12-1993", 3, 12, 1993},
      {"03-12-93", 3, 12, 1993},
      {"03-12-05", 3, 12, 2005},
      {"03-12-80", 3, 12, 1980},
      {"03-12-79", 3, 12, 2079},
      {"12/25/1993", 12, 25, 1993},
      {" 3- 7-1993", 3, 7, 1993},
      {"xx-yy-zzzz", 0, 0, 0},
      {"xx-yy-zz", 0, 0, 2000},
      {"", 0, 0, 2000},
  };
  for (const NumbersCase& c : cases) {
    // No case expects -1, so an output that the call leaves unset is noticed.
    int16_t month = -1, day = -1, year = -1;
    tk::DATES2N(month, day, year, c.text);
    EXPECT_EQ(month, c.month) << c.text;
    EXPECT_EQ(day, c.day) << c.text;
    EXPECT_EQ(year, c.year) << c.text;
  }
}

struct NameCase {
  int16_t month;
  std::string name;
};

// Numbers repeat after 16: 17 is January again and 21, being 16 + 5, is May. The places without a
// month, 13 to 16, give "X", and so do 0 and -3.
TEST_F(ToolkitDates, MonthNamesWrapEverySixteen) {
  const NameCase cases[] = {
      {1, "January"}, {9, "September"}, {5, "May"},   {12, "December"}, {13, "X"},
      {16, "X"},      {0, "X"},         {17, "January"}, {-3, "X"},     {21, "May"},
  };
  for (const NameCase& c : cases) {
    // The old content shows that the name replaces the text and is not added to it.
    core::Text name("stale");
    tk::MonthName(c.month, name);
    EXPECT_EQ(name.view(), c.name) << c.month;
  }
}

// Weekdays count from 1 for Sunday to 7 for Saturday; 0 stands for a date that does not exist.
struct WeekdayCase {
  int16_t year, month, day, weekday;
};

// Covers the century rule in both directions: 2000 is divisible by 400 and has a 29th of February,
// 1900 is not and has none.
TEST_F(ToolkitDates, WeekdayOfGregorianDates) {
  const WeekdayCase cases[] = {
      {1993, 1, 4, 2},   // Monday
      {1993, 5, 1, 7},   // Saturday
      {1993, 12, 25, 7},
      {2000, 2, 29, 3},  // Tuesday, a leap day of a century year
      {1900, 3, 1, 5},   // Thursday; 1900 had no leap day
      {2079, 12, 31, 1},
      {1980, 1, 1, 3},
      {1993, 2, 29, 0},  // no such day
      {1993, 13, 1, 0},
      {1993, 4, 31, 0},
      {1993, 1, 0, 0},
  };
  for (const WeekdayCase& c : cases)
    EXPECT_EQ(tk::DayOfWeek(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
}

// The input text, then what MONTHDAY must give: the long date, its two names and its three
// numbers.
struct LongDateCase {
  std::string text;
  std::string long_date, weekday, month_name;
  int16_t month, day, year;
};

// The day loses its leading zero, so "01-04-1993" becomes "January 4".
TEST_F(ToolkitDates, LongDateWithItsBlanks) {
  const LongDateCase cases[] = {
      {"01-04-1993", "Monday, January 4, 1993", "Monday", "January", 1, 4, 1993},
      {"05-01-1993", "Saturday, May 1, 1993", "Saturday", "May", 5, 1, 1993},
      {"09-22-1993", "Wednesday, September 22, 1993", "Wednesday", "September", 9, 22, 1993},
      {"08-01-93", "Sunday, August 1, 1993", "Sunday", "August", 8, 1, 1993},
  };
  for (const LongDateCase& c : cases) {
    core::Text date(c.text), month_name, weekday;
    int16_t month, day, year;
    // The date is both input and output: the call replaces the short text with the long one, so
    // each case needs its own copy.
    tk::MONTHDAY(date, month, day, year, month_name, weekday);
    EXPECT_EQ(date.view(), c.long_date) << c.text;
    EXPECT_EQ(weekday.view(), c.weekday) << c.text;
    EXPECT_EQ(month_name.view(), c.month_name) << c.text;
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(year, c.year);
  }
}

// Working out a weekday must not disturb the machine's date, for a valid text or for an impossible
// one.
TEST_F(ToolkitDates, LongDateLeavesTheSystemDate) {
  headless::set_date(1994, 6, 30);
  const char* texts[] = {"01-04-1993", "13-45-1993"};
  for (const char* text : texts) {
    core::Text date(text), month_name, weekday;
    int16_t month, day, year;
    tk::MONTHDAY(date, month, day, year, month_name, weekday);
    pc::Date today = pc::system_date();
    EXPECT_EQ(today.year, 1994) << text;
    EXPECT_EQ(today.month, 6) << text;
    EXPECT_EQ(today.day, 30) << text;
  }
}

// Month 13 gets the name "X" and day 45 is written as read. The weekday is emptied, which leaves
// the long date starting with its comma.
TEST_F(ToolkitDates, DateTheCalendarDoesNotHoldHasNoWeekday) {
  core::Text date("13-45-1993"), month_name, weekday("stale");
  int16_t month, day, year;
  tk::MONTHDAY(date, month, day, year, month_name, weekday);
  EXPECT_EQ(weekday.view(), "");
  EXPECT_EQ(month_name.view(), "X");
  EXPECT_EQ(date.view(), ", X 45, 1993");
}

// Month and day are padded to two digits, so the text has the fixed places that DATES2N reads.
TEST_F(ToolkitDates, SystemDateText) {
  headless::set_date(1993, 3, 7);
  EXPECT_EQ(tk::SystemDateText().view(), "03-07-1993");
  headless::set_date(2024, 12, 25);
  EXPECT_EQ(tk::SystemDateText().view(), "12-25-2024");
}

}  // namespace
