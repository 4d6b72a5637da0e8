#pragma once

#include "DateTime.h"

#include <array>
#include <string>

namespace lumora {

// The clock's tooltip text: the long date with the month in the genitive case.

// Full weekday names in the user's language, Sunday first.
using WeekdayNames = std::array<std::string, 7>;

// The genitive month name for `month` 1 to 12 ("января" ... "декабря"); empty outside that range.
const std::string& GenitiveMonthName(int month);

// "<weekday>, <day> <genitive month> <year> года" for the date of `moment`, with the day without a
// leading zero and the year in four digits, for example "понедельник, 7 декабря 2026 года".
// Never fails.
std::string LongDateHint(DateTime moment, const WeekdayNames& weekdays);

} // namespace lumora
