#include "LongDateHint.h"

#include <cstdio>

namespace lumora {

const std::string& GenitiveMonthName(int month) {
    static const std::array<std::string, 13> names = {
        "",     "января",  "февраля",  "марта",   "апреля", "мая",     "июня",
        "июля", "августа", "сентября", "октября", "ноября", "декабря",
    };
    return names[month >= 1 && month <= 12 ? month : 0];
}

std::string LongDateHint(DateTime moment, const WeekdayNames& weekdays) {
    const DateTimeParts p = DecodeDateTime(moment);
    char year[8];
    std::snprintf(year, sizeof year, "%04d", p.year % 10000);
    const int weekday = p.dayOfWeek >= 1 && p.dayOfWeek <= 7 ? p.dayOfWeek - 1 : 0;
    return weekdays[weekday] + ", " + std::to_string(p.day) + " " + GenitiveMonthName(p.month) +
           " " + year + " года";
}

} // namespace lumora
