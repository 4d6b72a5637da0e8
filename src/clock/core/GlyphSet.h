#pragma once

#include "ClockTypes.h"
#include "GlyphColors.h"

namespace lumora {

// Everything a skin gives the clock's glyph row: the 15 glyphSlots, the strip they were cut from,
// how they were filled, the space between glyphs and the colours derived from them.
struct GlyphSet {
    GlyphSlots glyphSlots;
    Bitmap sourceStrip;
    TSourceKind kind = skClassicStrip;
    int interval = 3;
    GlyphColors colors;
};

// Sets all 15 slots to 0 x 0.
void ClearGlyphs(GlyphSet& set);

// Each sizes its slot to half the width and the full height of slot 0, derives the colours
// with PickColors into `set.colors`, fills the slot with the background and draws in the
// stroke colour: two 3 x 2 dots for the colon (slot 10), one 3 x 3 dot near the bottom for the
// dot (slot 13), nothing for the blank (slot 14). An empty slot 0 gives an empty glyph.
void MakeColonGlyph(GlyphSet& set);
void MakeDotGlyph(GlyphSet& set);
void MakeBlankGlyph(GlyphSet& set);

} // namespace lumora
