#pragma once

#include "ClockTypes.h"
#include "DateTime.h"
#include "GlyphLayout.h"

#include <string_view>

namespace lumora {

// Both draw into `buffer`, which they size to `size` (at most kMaxBufferPixels pixels: a larger
// size keeps its width and loses rows at the bottom) and fill with `back` (-1 paints black).

// Largest number of pixels the clock's off-screen picture holds.
inline constexpr std::int64_t kMaxBufferPixels = 16 << 20;

// The glyph row: each character's slot copied in order from (left gap, top gap), glyphs
// top-aligned, `interval` pixels apart.
void RenderGlyphRow(Bitmap& buffer, NaturalSize size, std::string_view value,
                    const GlyphSlots& glyphSlots, const Gaps& gaps, int interval, Color back);

// What the player-skin mode draws from.
struct PlayerSkinScene {
    const Bitmap& background; // main.bmp
    const Bitmap& text;       // text.bmp, or empty for no date
    const GlyphSlots& glyphSlots;
    Rect skinRect;
    DateTime moment;
    TDateFormat dateFormat;
};

// The player-skin mode: `scene.skinRect` of main.bmp, the four time digits in their 9 x 13
// boxes at x 48, 60, 78 and 90, y 26 of main.bmp, and the date in 5 x 6 letters of text.bmp
// before or below them.
void RenderPlayerSkin(Bitmap& buffer, NaturalSize size, const PlayerSkinScene& scene, Color back);

} // namespace lumora
