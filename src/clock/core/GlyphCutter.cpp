/*
 * Fills a GlyphSet's slots from its source strip. ChooseSourceKind stores the strip and picks the
 * kind from the GIF comment and the sizes of the numbers, text and background pictures. CutGlyphs
 * then cuts the cells, empties or makes the slots the kind lacks, picks the colours and fills in
 * the dot and blank slots.
 */
#include "GlyphCutter.h"

#include "CellMap.h"
#include "DefaultNumbersBitmap.h"

#include <algorithm>

namespace lumora {
namespace {

void CutEqualCells(GlyphSet& set, int count) {
    const Bitmap& strip = set.sourceStrip;
    // Integer division drops the remainder: a 103-wide strip cut in 10 gives cells of 10 and
    // leaves its last 3 columns unused.
    const int cw = strip.Width() / count;
    for (int i = 0; i < count; ++i) {
        Bitmap& slot = set.glyphSlots[static_cast<std::size_t>(i)];
        slot = Bitmap(cw, strip.Height());
        slot.CopyRect(0, 0, strip, {i * cw, 0, (i + 1) * cw, strip.Height()});
    }
}

void CutCellMap(GlyphSet& set, std::string_view comment) {
    const Bitmap& strip = set.sourceStrip;
    const int n = CellMapCount(comment);
    for (int g = 0; g < std::min(n, kMaxCellMapCells); ++g) {
        const Rect cell = CellMapCell(comment, g, strip.Width(), strip.Height());
        Bitmap& slot = set.glyphSlots[static_cast<std::size_t>(g)];
        slot = Bitmap(cell.Width(), cell.Height());
        slot.CopyRect(0, 0, strip, cell);
    }
    // Without a colon cell (fewer than 11) a colon is made; without a dot cell (fewer than 14) a
    // dot is made below.
    if (n < 11)
        MakeColonGlyph(set);
    if (n < 13)
        for (int s = kAmSlot; s <= kDotSlot; ++s)
            set.glyphSlots[static_cast<std::size_t>(s)] = Bitmap();
    if (n < 14)
        MakeDotGlyph(set);
    MakeBlankGlyph(set);
}

} // namespace

void CutGlyphs(GlyphSet& set, TSourceKind kind, std::string_view comment) {
    set.kind = kind;
    switch (kind) {
    case skClassicStrip:
    case skPlayerSkin:
        set.interval = 3;
        CutEqualCells(set, 11);
        if (kind == skClassicStrip)
            MakeColonGlyph(set);
        for (int s = kAmSlot; s <= kDotSlot; ++s)
            set.glyphSlots[static_cast<std::size_t>(s)] = Bitmap();
        break;
    case skTenCells:
        set.interval = 0;
        CutEqualCells(set, 10);
        MakeColonGlyph(set);
        for (int s = kAmSlot; s <= kDotSlot; ++s)
            set.glyphSlots[static_cast<std::size_t>(s)] = Bitmap();
        break;
    case skElevenCells:
        CutEqualCells(set, 11);
        set.glyphSlots[kPmSlot] = Bitmap();
        set.glyphSlots[kDotSlot] = Bitmap();
        break;
    case skCellMap:
        CutCellMap(set, comment);
        break;
    case skDigitFiles:
        // Nothing is cut: the slots are used as the caller filled them.
        break;
    }
    // Colours are picked from digit slots 0, 1, 4 and 7 before the dot and blank are made, so
    // every kind needs those digits in place first.
    set.colors = PickColors(set.glyphSlots);
    if (set.glyphSlots[kDotSlot].Width() == 0)
        MakeDotGlyph(set);
    if (kind == skPlayerSkin) {
        // The player's own blank digit is cell 10, which the cut above left in slot 10.
        set.glyphSlots[kBlankSlot] = set.glyphSlots[kColonSlot];
    } else {
        MakeBlankGlyph(set);
    }
}

bool ChooseSourceKind(GlyphSet& set, const Bitmap& numbers, const Bitmap& text,
                      const Bitmap& background, std::string_view comment) {
    // Eleven-cell strips keep this 0, as CutGlyphs does not set the interval for that kind.
    set.interval = 0;
    if (numbers.Width() == 0) {
        set.sourceStrip = DefaultNumbersBitmap();
        CutGlyphs(set, skClassicStrip, comment);
        return true;
    }
    set.sourceStrip = numbers;
    const int w = numbers.Width();
    const int h = numbers.Height();
    if (!comment.empty() && IsCellMap(comment, w, h)) {
        CutGlyphs(set, skCellMap, comment);
        set.interval = 0;
        return true;
    }
    // The order settles overlaps. A 99 x 13 strip is classic or a player skin by its text picture,
    // and otherwise 99 = 9 x 11 makes it eleven cells. A 110-wide strip, divisible by both, gets
    // ten cells of 11.
    const bool classicSize = w == 99 && h == 13;
    if (classicSize && (text.Width() == 0 || background.Width() == 0)) {
        CutGlyphs(set, skClassicStrip, comment);
        set.interval = 3;
    } else if (classicSize && text.Width() == 155 && text.Height() == 18) {
        CutGlyphs(set, skPlayerSkin, comment);
    } else if (w % 11 == 0 && w % 10 != 0) {
        CutGlyphs(set, skElevenCells, comment);
    } else if (w % 10 == 0) {
        CutGlyphs(set, skTenCells, comment);
    } else {
        // A width divisible by neither, such as 103, falls back to the built-in strip and reports
        // false, with the set still filled.
        set.sourceStrip = DefaultNumbersBitmap();
        CutGlyphs(set, skClassicStrip, comment);
        return false;
    }
    return true;
}

GlyphSet BuiltInGlyphs() {
    GlyphSet set;
    set.sourceStrip = DefaultNumbersBitmap();
    CutGlyphs(set, skClassicStrip, {});
    return set;
}

} // namespace lumora
