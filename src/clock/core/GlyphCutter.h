#pragma once

#include "GlyphSet.h"

#include <string_view>

namespace lumora {

// Fills the slots of `set` for `kind` from `set.sourceStrip` (and, for skCellMap, the cell map
// in `comment`), then derives the colours and draws the glyphs the source lacks. Sets
// `set.kind`; sets `set.interval` to 3 for skClassicStrip and skPlayerSkin and to 0 for
// skTenCells. Never fails: a strip too narrow or a broken cell map gives empty glyphs.
void CutGlyphs(GlyphSet& set, TSourceKind kind, std::string_view comment);

// Classifies a numbers image by its size, the player skin's other two bitmaps and the GIF
// comment, puts the strip to cut into `set.sourceStrip` (a copy of `numbers`, or the built-in
// strip when `numbers` is empty or fits no rule) and cuts it with CutGlyphs. The caller clears
// the slots first. Returns false when the built-in strip stands in for a `numbers` image that
// fits no rule (true for an empty one, which asks for the built-in strip). Never fails.
bool ChooseSourceKind(GlyphSet& set, const Bitmap& numbers, const Bitmap& text,
                      const Bitmap& background, std::string_view comment);

// A glyph set of the built-in strip, cut as skClassicStrip.
GlyphSet BuiltInGlyphs();

} // namespace lumora
