/*
 * Checks that EncodeDateTime and DecodeDateTime agree with each other and with fixed day counts,
 * where day 0 is 1899-12-30 and earlier dates count below zero. The tests round-trip calendar
 * dates with their weekday, then times of day down to the millisecond, then the last millisecond
 * of a year. The system time source is only checked to fall in a plausible range.
 */
#include "DateTime.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(DateTime, KnownDayCounts) {
    struct Case {
        int y, m, d;
        double days;
        int dayOfWeek;
    };
    // Day 0, 1899-12-30, has weekday 7 and the next day has weekday 1, so weekdays run 1..7 from
    // there. For example, 2000-02-29 is day 36585, and 1800-01-01 lies before day 0 at -36522.
    const Case cases[] = {
        {1899, 12, 30, 0, 7},    {1899, 12, 31, 1, 1},     {1900, 1, 1, 2, 2},
        {2000, 2, 29, 36585, 3}, {2026, 12, 12, 46368, 7}, {1800, 1, 1, -36522, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(EncodeDateTime(c.y, c.m, c.d), c.days);
        const DateTimeParts p = DecodeDateTime(c.days);
        EXPECT_EQ(p.year, c.y);
        EXPECT_EQ(p.month, c.m);
        EXPECT_EQ(p.day, c.d);
        EXPECT_EQ(p.dayOfWeek, c.dayOfWeek);
    }
}

TEST(DateTime, TimeOfDayRoundTrips) {
    for (int h : {0, 9, 12, 23})
        for (int n : {0, 5, 59})
            for (int s : {0, 30, 59}) {
                const DateTimeParts p = DecodeDateTime(EncodeDateTime(2026, 3, 7, h, n, s, 999));
                EXPECT_EQ(p.hour, h);
                EXPECT_EQ(p.minute, n);
                EXPECT_EQ(p.second, s);
                EXPECT_EQ(p.millisecond, 999);
                EXPECT_EQ(p.day, 7);
            }
}

// 23:59:59.999 is the closest a time gets to a whole day, so rounding while decoding could carry
// it into the next year; year, day and millisecond must all stay.
TEST(DateTime, LastMillisecondOfDayDoesNotRollIntoNextDayEarly) {
    const DateTimeParts p = DecodeDateTime(EncodeDateTime(2026, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(p.year, 2026);
    EXPECT_EQ(p.day, 31);
    EXPECT_EQ(p.millisecond, 999);
}

TEST(DateTime, SystemSourceIsLocalNow) {
    const DateTime now = SystemTimeSource().Now();
    // Now() gives the current local time, so only a wide range can be checked, not an exact value.
    EXPECT_GT(now, EncodeDateTime(2020, 1, 1));
    EXPECT_LT(now, EncodeDateTime(2200, 1, 1));
}

} // namespace
} // namespace lumora
