#pragma once

#include <string_view>

namespace lumora {

// Texts the options window shows beyond those of its form resource.

// The hint on the AM/PM check box, and the status bar's text on the page that holds it, while
// the clock's skin has no glyphs for the 12-hour markers: the check box then changes nothing.
inline constexpr std::string_view kNoMarkerGlyphsHint =
    "В выбранном skin нет символов AM/PM: время показывается в 24-часовом формате";

} // namespace lumora
