/*
 * Checks the functions that turn a moment into clock text. BuildValue is tried for each pairing of
 * 24-hour or 12-hour time with no date, date on the left or date below, and with or without the
 * "a"/"p" marker glyphs. It is also checked for how it rounds a moment just before a full minute.
 * The player-skin helpers are checked for month abbreviations, four time digits with a blank tens
 * place, and a two-character day. DateFormatFor is checked for how it picks a date layout from two
 * flags.
 */
#include "ValueFormat.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(BuildValue, PatternsForEveryFormat) {
    struct Case {
        int day, month, hour, minute;
        TTimeFormat time;
        TDateFormat date;
        bool markers;
        const char* expected;
    };
    // The date text is the day without a leading zero, a dot, then the month with two digits.
    // dfLeft and dfBottom give the same text, so the date's position is not part of the string.
    const Case cases[] = {
        {7, 12, 14, 13, tfFull, dfNone, true, "14:13"},
        {7, 12, 14, 13, tfPMAM, dfNone, true, "02:13p"},
        {7, 12, 14, 13, tfFull, dfLeft, true, "7.12 14:13"},
        {7, 12, 14, 13, tfFull, dfBottom, true, "7.12 14:13"},
        {7, 12, 14, 13, tfPMAM, dfLeft, true, "7.12 02:13p"},
        {7, 12, 14, 13, tfPMAM, dfBottom, true, "7.12 02:13p"},
        // The 12-hour clock: midnight and noon are 12.
        {1, 1, 0, 5, tfPMAM, dfNone, true, "12:05a"},
        {1, 1, 12, 0, tfPMAM, dfNone, true, "12:00p"},
        {1, 1, 23, 59, tfPMAM, dfNone, true, "11:59p"},
        {1, 1, 11, 59, tfPMAM, dfNone, true, "11:59a"},
        // Without both marker glyphs the 12-hour format shows the 24-hour text.
        {1, 1, 23, 59, tfPMAM, dfNone, false, "23:59"},
        {1, 1, 0, 5, tfPMAM, dfLeft, false, "1.01 00:05"},
        // The day has no leading zero, so the text grows on the 10th.
        {9, 3, 8, 0, tfFull, dfLeft, false, "9.03 08:00"},
        {10, 3, 8, 0, tfFull, dfLeft, false, "10.03 08:00"},
        {31, 12, 23, 59, tfPMAM, dfLeft, true, "31.12 11:59p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Every moment falls at 42.999 s into the minute, and the expected minute never moves up.
        // So seconds and milliseconds only decide rounding and never show in the text.
        const DateTime moment = EncodeDateTime(2026, c.month, c.day, c.hour, c.minute, 42, 999);
        EXPECT_EQ(BuildValue(moment, c.time, c.date, c.markers), c.expected);
    }
}

TEST(BuildValue, SecondsAndMillisecondsRoundLikeTheClock) {
    // 59.9996 s rounds to the next minute, as the day count's millisecond rounding does.
    const DateTime almost = EncodeDateTime(2026, 5, 1, 10, 0) - 0.0004 / 86400.0;
    EXPECT_EQ(BuildValue(almost, tfFull, dfNone, false), "10:00");
    // 0.6 s before 10:00 is 09:59:59.4, which is still short of the full minute, so the previous
    // minute stays.
    const DateTime before = EncodeDateTime(2026, 5, 1, 10, 0) - 0.6 / 86400.0;
    EXPECT_EQ(BuildValue(before, tfFull, dfNone, false), "09:59");
}

TEST(PlayerSkinTexts, MonthsDaysAndBlankedTens) {
    const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(MonthAbbreviation(EncodeDateTime(2024, m, 15)), months[m - 1]);
    // Only the hour's tens digit is blanked, and only when it is zero: 9:30 gives " 930", while
    // 0:07 keeps its units zero as " 007".
    EXPECT_EQ(PlayerTimeDigits(EncodeDateTime(2026, 1, 1, 9, 30)), " 930");
    EXPECT_EQ(PlayerTimeDigits(EncodeDateTime(2026, 1, 1, 10, 5)), "1005");
    EXPECT_EQ(PlayerTimeDigits(EncodeDateTime(2026, 1, 1, 0, 7)), " 007");
    EXPECT_EQ(PlayerTimeDigits(EncodeDateTime(2026, 1, 1, 21, 0)), "2100");
    // The day takes two characters, with a space standing in for a missing tens digit.
    EXPECT_EQ(PlayerDayText(EncodeDateTime(2026, 1, 1)), " 1");
    EXPECT_EQ(PlayerDayText(EncodeDateTime(2026, 1, 20)), "20");
}

TEST(DateFormatFor, FollowsShowDateThenPosDate) {
    // static_assert checks these at compile time, so DateFormatFor must be usable in constant
    // expressions. With the show flag false, the second flag is never consulted.
    static_assert(DateFormatFor(false, true) == dfNone);
    static_assert(DateFormatFor(false, false) == dfNone);
    static_assert(DateFormatFor(true, true) == dfLeft);
    static_assert(DateFormatFor(true, false) == dfBottom);
    // The same mapping is also checked at run time.
    EXPECT_EQ(DateFormatFor(true, false), dfBottom);
}

} // namespace
} // namespace lumora
