#pragma once

#include "ClockTypes.h"
#include "DateTime.h"

#include <string>

namespace lumora {

// The longest text the clock's Value holds.
inline constexpr std::size_t kMaxValueLength = 20;

// The clock's value string for `moment`: "hh:nn", with the 12-hour clock and an "a"/"p" marker
// appended when `timeFormat` is tfPMAM and `hasMarkerGlyphs`, and "d.mm " in front unless
// `dateFormat` is dfNone. Never fails; at most 12 characters.
std::string BuildValue(DateTime moment, TTimeFormat timeFormat, TDateFormat dateFormat,
                       bool hasMarkerGlyphs);

// The month of `moment` as three upper-case English letters ("JAN" to "DEC").
std::string MonthAbbreviation(DateTime moment);

// The four time digits of the player-skin mode: 24-hour "hhnn", a leading "0" turned into a
// space.
std::string PlayerTimeDigits(DateTime moment);

// The two day digits of the player-skin mode: "dd", a leading "0" turned into a space.
std::string PlayerDayText(DateTime moment);

} // namespace lumora
