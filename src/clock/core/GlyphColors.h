#pragma once

#include "ClockTypes.h"

#include <span>

namespace lumora {

// The two colours the clock derives from its digit glyphs: the background and the stroke.
struct GlyphColors {
    Color back = kNoColor;
    Color fore = kNoColor;
    bool operator==(const GlyphColors&) const = default;
};

// |(Ra + Ga + Ba) - (Rb + Gb + Bb)| over the low three bytes of each colour.
int ColorDistance(Color a, Color b);

// The value that occurs most often in `colors`; ties keep the earlier value. -1 for an empty
// list.
Color MostFrequentColor(std::span<const Color> colors);

// The first element of `colors` unless a later non-negative element lies strictly farther from
// `reference` by ColorDistance (the first such farthest one). -1 for an empty list.
Color FarthestColor(Color reference, std::span<const Color> colors);

// Samples the background around slots 1, 4 and 7 and the strokes of slot 0, as the clock has
// always done; reads outside a glyph give -1 and take part like any sample.
GlyphColors PickColors(const GlyphSlots& glyphSlots);

// The colour to paint for `c`: black when `c` is -1 (no colour), else `c`.
constexpr Color PaintColor(Color c) {
    return c < 0 ? RGB(0, 0, 0) : c;
}

} // namespace lumora
