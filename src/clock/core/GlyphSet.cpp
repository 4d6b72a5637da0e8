/*
 * Draws the glyphs a skin lacks. Each maker goes through PrepareDrawnGlyph, which recomputes
 * set.colors from the current slots and sizes the slot from slot 0, so the digits must be in place
 * before any maker is called.
 */
#include "GlyphSet.h"

namespace lumora {
namespace {

// Sizes `slot` from slot 0, picks the colours and fills it with the background.
Bitmap& PrepareDrawnGlyph(GlyphSet& set, int slot) {
    const Bitmap& zero = set.glyphSlots[0];
    set.colors = PickColors(set.glyphSlots);
    Bitmap& glyph = set.glyphSlots[static_cast<std::size_t>(slot)];
    // Half the width of slot 0: an 18 x 24 zero gives a 9 x 24 glyph.
    glyph = Bitmap(zero.Width() / 2, zero.Height(), PaintColor(set.colors.back));
    return glyph;
}

} // namespace

void ClearGlyphs(GlyphSet& set) {
    for (Bitmap& slot : set.glyphSlots)
        slot = Bitmap();
}

void MakeColonGlyph(GlyphSet& set) {
    Bitmap& glyph = PrepareDrawnGlyph(set, kColonSlot);
    const int cx = glyph.Width() / 2;
    // With a height of 24, d is 8, and the dots cover rows 7 to 8 and 16 to 17, columns cx - 1 to
    // cx + 1.
    const int d = glyph.Height() / 3;
    const Color fore = PaintColor(set.colors.fore);
    glyph.Fill({cx - 1, d - 1, cx + 2, d + 1}, fore);
    glyph.Fill({cx - 1, 2 * d, cx + 2, 2 * d + 2}, fore);
}

void MakeDotGlyph(GlyphSet& set) {
    Bitmap& glyph = PrepareDrawnGlyph(set, kDotSlot);
    const int cx = glyph.Width() / 2;
    const int h = glyph.Height();
    // The dot covers rows h - 4 to h - 2, so the bottom row stays background.
    glyph.Fill({cx - 1, h - 4, cx + 2, h - 1}, PaintColor(set.colors.fore));
}

void MakeBlankGlyph(GlyphSet& set) {
    PrepareDrawnGlyph(set, kBlankSlot);
}

} // namespace lumora
