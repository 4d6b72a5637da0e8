/*
 * Turns a DateTime into the clock's texts. DecodeDateTime splits the moment, and AppendTwoDigits
 * writes each number. BuildValue makes the glyph-row value, while the Player functions give
 * fixed-width fields in which a leading zero becomes a space.
 */
#include "ValueFormat.h"

#include <array>

namespace lumora {
namespace {

void AppendTwoDigits(std::string& out, int n) {
    // Writes the last two decimal digits: 7 gives "07", and 123 gives "23".
    out.push_back(static_cast<char>('0' + n / 10 % 10));
    out.push_back(static_cast<char>('0' + n % 10));
}

} // namespace

std::string BuildValue(DateTime moment, TTimeFormat timeFormat, TDateFormat dateFormat,
                       bool hasMarkerGlyphs) {
    const DateTimeParts p = DecodeDateTime(moment);
    std::string out;
    out.reserve(12);
    if (dateFormat != dfNone) {
        // The day has no leading zero but the month does: 5 March at 14:07 with a date format
        // gives "5.03 14:07".
        if (p.day >= 10)
            out.push_back(static_cast<char>('0' + p.day / 10));
        out.push_back(static_cast<char>('0' + p.day % 10));
        out.push_back('.');
        AppendTwoDigits(out, p.month);
        out.push_back(' ');
    }
    const bool twelveHour = timeFormat == tfPMAM && hasMarkerGlyphs;
    int hour = p.hour;
    // Hour 0 becomes 12 and 13 becomes 1: 00:30 gives "12:30a", and 13:05 gives "01:05p".
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    AppendTwoDigits(out, hour);
    out.push_back(':');
    AppendTwoDigits(out, p.minute);
    if (twelveHour)
        out.push_back(p.hour < 12 ? 'a' : 'p');
    return out;
}

std::string MonthAbbreviation(DateTime moment) {
    static constexpr std::array<const char*, 12> kMonths = {
        "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const int month = DecodeDateTime(moment).month;
    // Months 1 to 12 map to indexes 0 to 11.
    return kMonths[static_cast<std::size_t>((month - 1) % 12)];
}

std::string PlayerTimeDigits(DateTime moment) {
    const DateTimeParts p = DecodeDateTime(moment);
    std::string out;
    AppendTwoDigits(out, p.hour);
    AppendTwoDigits(out, p.minute);
    // Only the first digit is blanked: 09:05 gives " 905".
    if (out[0] == '0')
        out[0] = ' ';
    return out;
}

std::string PlayerDayText(DateTime moment) {
    std::string out;
    AppendTwoDigits(out, DecodeDateTime(moment).day);
    // Day 7 gives " 7".
    if (out[0] == '0')
        out[0] = ' ';
    return out;
}

} // namespace lumora
