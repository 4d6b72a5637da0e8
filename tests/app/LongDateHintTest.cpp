/*
 * Checks LongDateHint, LongDateMonthName and WeekdayName against fixed expectations in Russian and
 * English. A table of dates covers each month and weekday through the full hint. A second test
 * walks month numbers 1 to 12 and weekday numbers 1 to 7, comparing each name on its own and as it
 * appears inside a hint, and checks that numbers out of range give empty text.
 */
#include "LongDateHint.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

// One moment and the long date expected for it in each language: the Russian form ends with
// "года", and the English form does not.
struct DateCase {
    DateTime moment;
    const char* russian;
    const char* english;
};

// Every month, and every weekday at least once, in both languages.
const DateCase kDates[] = {
    {EncodeDateTime(2027, 1, 1), "пятница, 1 января 2027 года", "Friday, 1 January 2027"},
    {EncodeDateTime(2024, 2, 29, 23, 59, 59, 999), "четверг, 29 февраля 2024 года",
     "Thursday, 29 February 2024"},
    {EncodeDateTime(2026, 3, 3), "вторник, 3 марта 2026 года", "Tuesday, 3 March 2026"},
    {EncodeDateTime(2026, 4, 15), "среда, 15 апреля 2026 года", "Wednesday, 15 April 2026"},
    {EncodeDateTime(2026, 5, 10), "воскресенье, 10 мая 2026 года", "Sunday, 10 May 2026"},
    {EncodeDateTime(987, 6, 13), "среда, 13 июня 0987 года", "Wednesday, 13 June 0987"},
    {EncodeDateTime(2026, 7, 4), "суббота, 4 июля 2026 года", "Saturday, 4 July 2026"},
    {EncodeDateTime(2026, 8, 31, 23, 59, 59), "понедельник, 31 августа 2026 года",
     "Monday, 31 August 2026"},
    {EncodeDateTime(2026, 9, 1, 0, 0, 0), "вторник, 1 сентября 2026 года",
     "Tuesday, 1 September 2026"},
    {EncodeDateTime(2026, 10, 30), "пятница, 30 октября 2026 года", "Friday, 30 October 2026"},
    {EncodeDateTime(2026, 11, 26), "четверг, 26 ноября 2026 года", "Thursday, 26 November 2026"},
    {EncodeDateTime(2026, 12, 7, 10, 30), "понедельник, 7 декабря 2026 года",
     "Monday, 7 December 2026"},
    {EncodeDateTime(2026, 12, 13), "воскресенье, 13 декабря 2026 года", "Sunday, 13 December 2026"},
};

TEST(LongDateHint, FormatsTheLongDateInEachLanguage) {
    for (const DateCase& c : kDates) {
        // Labels any failure with the English date, so the failing row is named.
        SCOPED_TRACE(c.english);
        EXPECT_EQ(LongDateHint(c.moment, Language::ru), c.russian);
        EXPECT_EQ(LongDateHint(c.moment, Language::en), c.english);
    }
}

TEST(LongDateHint, NamesEveryMonthAndWeekday) {
    const char* russianMonths[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                   "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    const char* englishMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
    // Month numbers are 1-based: entry m - 1 of each list is month m.
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(LongDateMonthName(m, Language::ru), russianMonths[m - 1]);
        EXPECT_EQ(LongDateMonthName(m, Language::en), englishMonths[m - 1]);
        // The first of each month of 2026 carries its name, whatever the weekday.
        const std::string hint = LongDateHint(EncodeDateTime(2026, m, 1), Language::en);
        // For m = 1 the hint must contain " 1 January 2026", so the day, the month name and the
        // year sit together after the weekday.
        EXPECT_NE(hint.find(std::string(" 1 ") + englishMonths[m - 1] + " 2026"), std::string::npos)
            << hint;
    }
    // Month numbers outside 1 to 12, zero and negatives included, give an empty name.
    for (int m : {0, 13, -1})
        EXPECT_EQ(LongDateMonthName(m, Language::ru), "");

    const char* russianDays[] = {"воскресенье", "понедельник", "вторник", "среда",
                                 "четверг",     "пятница",     "суббота"};
    const char* englishDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
    // 6 December 2026 is a Sunday: a week of days from it.
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(WeekdayName(d, Language::ru), russianDays[d - 1]);
        EXPECT_EQ(WeekdayName(d, Language::en), englishDays[d - 1]);
        // Day 5 + d runs from 6 December (d = 1, a Sunday) to 12 December (d = 7, a Saturday), so
        // weekday number 1 is Sunday.
        const DateTime day = EncodeDateTime(2026, 12, 5 + d);
        // rfind from position 0 matches only at the start, so the hint must begin with the weekday
        // name.
        EXPECT_EQ(LongDateHint(day, Language::ru).rfind(russianDays[d - 1], 0), 0u);
        EXPECT_EQ(LongDateHint(day, Language::en).rfind(englishDays[d - 1], 0), 0u);
    }
    EXPECT_EQ(WeekdayName(0, Language::en), "");
    EXPECT_EQ(WeekdayName(8, Language::en), "");
}

} // namespace
} // namespace lumora
