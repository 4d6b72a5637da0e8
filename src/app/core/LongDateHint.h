#pragma once

#include "DateTime.h"
#include "Language.h"

#include <string>
#include <string_view>

namespace lumora {

// The clock's tooltip text: the long date in the language of the program's texts.

// The month `month` (1 to 12) as the long date names it in `language` (the genitive in
// Russian, "декабря"; "December"); empty outside that range.
std::string_view LongDateMonthName(int month, Language language);

// The full name of the weekday `dayOfWeek` (1 Sunday to 7 Saturday) in `language`; empty
// outside that range.
std::string_view WeekdayName(int dayOfWeek, Language language);

// The long date of `moment` in `language`, with the day without a leading zero and the year in
// four digits: "понедельник, 7 декабря 2026 года", "Monday, 7 December 2026". The names come
// from the program's own texts, so the C library's locales play no part. Never fails.
std::string LongDateHint(DateTime moment, Language language);

} // namespace lumora
