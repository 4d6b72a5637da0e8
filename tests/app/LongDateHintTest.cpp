#include "LongDateHint.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

const WeekdayNames kRussian = {"воскресенье", "понедельник", "вторник", "среда",
                               "четверг",     "пятница",     "суббота"};

TEST(LongDateHint, FormatsTheLongDate) {
    struct Case {
        DateTime moment;
        const char* expected;
    };
    const Case cases[] = {
        {EncodeDateTime(2026, 12, 7, 10, 30), "понедельник, 7 декабря 2026 года"},
        {EncodeDateTime(2027, 1, 1), "пятница, 1 января 2027 года"},
        {EncodeDateTime(2024, 2, 29, 23, 59, 59, 999), "четверг, 29 февраля 2024 года"},
        {EncodeDateTime(2026, 5, 10), "воскресенье, 10 мая 2026 года"},
        {EncodeDateTime(987, 6, 13), "среда, 13 июня 0987 года"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(LongDateHint(c.moment, kRussian), c.expected);
    }
}

TEST(LongDateHint, NewMonthShowsAtItsFirstSecond) {
    EXPECT_EQ(LongDateHint(EncodeDateTime(2026, 8, 31, 23, 59, 59), kRussian),
              "понедельник, 31 августа 2026 года");
    EXPECT_EQ(LongDateHint(EncodeDateTime(2026, 9, 1, 0, 0, 0), kRussian),
              "вторник, 1 сентября 2026 года");
}

TEST(LongDateHint, UsesTheGivenWeekdayNames) {
    const WeekdayNames english = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
    EXPECT_EQ(LongDateHint(EncodeDateTime(2026, 12, 12), english),
              "Saturday, 12 декабря 2026 года");
}

TEST(GenitiveMonthName, AllTwelveAndOutOfRange) {
    const char* expected[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                              "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(GenitiveMonthName(m), expected[m - 1]) << m;
    EXPECT_EQ(GenitiveMonthName(0), "");
    EXPECT_EQ(GenitiveMonthName(13), "");
}

} // namespace
} // namespace lumora
