#pragma once

#include "ClockTypes.h"

#include <string_view>

namespace lumora {

// The measured size of the clock; each side from 0 to 65535.
struct NaturalSize {
    int width = 0;
    int height = 0;
    bool operator==(const NaturalSize&) const = default;
};
inline constexpr int kMaxNaturalSide = 65535;

// The size of the glyph row for `value`: the gaps, every character's slot width plus
// `interval` between glyphs (empty slots take their interval too), the tallest slot plus the
// top and bottom gaps. Negative results count as 0, results beyond 65535 as 65535.
NaturalSize MeasureGlyphRow(std::string_view value, const GlyphSlots& glyphSlots, const Gaps& gaps,
                            int interval);

// The rectangle of main.bmp shown in player-skin mode: (47 - left gap, 26 - top gap,
// 99 + right gap, 39 + bottom gap), 17 pixels wider to the left for dfLeft and 10 pixels
// taller for dfBottom; a right or bottom edge before its opposite edge pulls that edge onto it.
Rect PlayerSkinRect(const Gaps& gaps, TDateFormat dateFormat);

// The natural size of a player-skin rectangle, within 0 to 65535 per side.
NaturalSize PlayerSkinSize(const Rect& skinRect);

// The cell of character `c` in a player skin's text.bmp (5 x 6): "A" to "Z" in row 0, "0" to
// "9" in row 6, ":" at 60 and "-" at 75 of row 6, anything else the blank at (50, 12).
Rect TextCellOf(char c);

} // namespace lumora
