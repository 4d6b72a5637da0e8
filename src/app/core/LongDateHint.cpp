/*
 * Builds the tooltip's long date by filling the language's LongDatePattern with four pieces in
 * order: weekday name, day number, month name and four-digit year. Each name is looked up by
 * adding an offset to the first TextId of its run.
 */
#include "LongDateHint.h"

#include "Texts.h"

#include <cstdio>

namespace lumora {

std::string_view LongDateMonthName(int month, Language language) {
    if (month < 1 || month > 12)
        return {};
    // This relies on MonthJanuary to the December entry being consecutive in TextId: month 3 gives
    // MonthJanuary + 2.
    return Text(static_cast<TextId>(static_cast<int>(TextId::MonthJanuary) + month - 1), language);
}

std::string_view WeekdayName(int dayOfWeek, Language language) {
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return Text(static_cast<TextId>(static_cast<int>(TextId::WeekdaySunday) + dayOfWeek - 1),
                language);
}

std::string LongDateHint(DateTime moment, Language language) {
    const DateTimeParts p = DecodeDateTime(moment);
    char year[8];
    // Reducing modulo 10000 keeps four digits: 2026 gives "2026" and 987 gives "0987".
    std::snprintf(year, sizeof year, "%04d", p.year % 10000);
    const std::string day = std::to_string(p.day);
    return FormatText(
        Text(TextId::LongDatePattern, language),
        {WeekdayName(p.dayOfWeek, language), day, LongDateMonthName(p.month, language), year});
}

} // namespace lumora
