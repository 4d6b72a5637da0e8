#pragma once

#include "TLumoraLabel.h"

#include <string>

namespace lumora {

// One JSON object describing how `label` read its skin and laid out its text: skinPath,
// sourceKind, interval, value, natural, size, backColor, foreColor, skinRect, timeFormat,
// dateFormat, gaps, slots, picture (the size of the last Paint) and, when the skin was not used,
// fallback (why).
std::string RenderReportJson(const TLumoraLabel& label);

// `text` as a JSON string literal, quotes included. Well-formed UTF-8 is kept; a byte that is
// not part of it is written as "\u00XX" (the character of the same number), so the result is
// always valid JSON.
std::string JsonString(std::string_view text);

} // namespace lumora
