/*
 * Draws the clock's off-screen picture in either mode. Each entry point first sizes and fills the
 * buffer through PrepareBuffer, then copies glyphs and text cells in with CopyRect. Positions are
 * worked out in 64 bits and passed through Pin, so offsets from large gaps or rectangles always
 * reach CopyRect as ints. RenderGlyphRow walks the value from left to right. RenderPlayerSkin
 * copies the visible part of main.bmp, then the four time digits, then the day and month when
 * there is a date format and a text.bmp.
 */
#include "GlyphRenderer.h"

#include "GlyphColors.h"
#include "ValueFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace lumora {
namespace {

// Positions far outside any buffer are pinned where they still lie outside it, so the sums
// below stay in range.
constexpr std::int64_t kFarAway = 1 << 20;
int Pin(std::int64_t v) {
    // Sides are at most 65535, so a point pinned at 2^20 stays off the buffer, and adding a glyph
    // width or 5 * k to it stays well within int.
    return static_cast<int>(std::clamp(v, -kFarAway, kFarAway));
}

void PrepareBuffer(Bitmap& buffer, NaturalSize size, Color back) {
    int height = size.height;
    // Rows are dropped so that width times height stays within kMaxBufferPixels: 65535 x 65535
    // gives 16777216 / 65535 = 256 rows. A zero width skips the division.
    if (size.width > 0 && std::int64_t{size.width} * height > kMaxBufferPixels)
        height = static_cast<int>(kMaxBufferPixels / size.width);
    buffer.Resize(size.width, height);
    buffer.FillAll(PaintColor(back));
}

void DrawText(Bitmap& buffer, const Bitmap& text, std::string_view chars, int x, int y) {
    for (std::size_t k = 0; k < chars.size(); ++k)
        buffer.CopyRect(x + 5 * static_cast<int>(k), y, text, TextCellOf(chars[k]));
}

} // namespace

void RenderGlyphRow(Bitmap& buffer, NaturalSize size, std::string_view value,
                    const GlyphSlots& glyphSlots, const Gaps& gaps, int interval, Color back) {
    PrepareBuffer(buffer, size, back);
    std::int64_t x = gaps.left;
    const int top = Pin(gaps.top);
    for (char c : value) {
        const Bitmap& glyph = glyphSlots[static_cast<std::size_t>(GlyphSlotOf(c))];
        buffer.CopyRect(Pin(x), top, glyph, {0, 0, glyph.Width(), glyph.Height()});
        // Clamping x after each step keeps a long row of wide glyphs from overflowing, and a glyph
        // past the edge still draws nowhere.
        x = std::clamp(x + glyph.Width() + interval, -kFarAway, kFarAway);
    }
}

void RenderPlayerSkin(Bitmap& buffer, NaturalSize size, const PlayerSkinScene& scene, Color back) {
    PrepareBuffer(buffer, size, back);
    const Rect& r = scene.skinRect;
    // Copy only the part of the rectangle inside main.bmp; the rest keeps the background.
    const Bitmap& main = scene.background;
    // This is the overlap of skinRect with main.bmp. The destination offset, inside minus r, puts
    // main.bmp's point (r.left, r.top) at the buffer's origin even when the rectangle starts at
    // negative coordinates.
    const Rect inside{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, main.Width()),
                      std::min(r.bottom, main.Height())};
    if (inside.left < inside.right && inside.top < inside.bottom)
        buffer.CopyRect(Pin(std::int64_t{inside.left} - r.left),
                        Pin(std::int64_t{inside.top} - r.top), main, inside);

    static constexpr std::array<int, 4> kBoxLeft = {48, 60, 78, 90};
    constexpr int kBoxTop = 26, kBoxHeight = 13;
    // dx and dy turn main.bmp coordinates into buffer coordinates, because the buffer's origin is
    // the rectangle's top-left corner.
    const std::int64_t dx = -std::int64_t{r.left}, dy = -std::int64_t{r.top};
    const std::string digits = PlayerTimeDigits(scene.moment);
    for (std::size_t k = 0; k < kBoxLeft.size(); ++k) {
        const Bitmap& glyph = scene.glyphSlots[static_cast<std::size_t>(GlyphSlotOf(digits[k]))];
        // Each box copies a fixed 9 x 13 area from the top-left of the glyph, whatever the glyph's
        // own size.
        buffer.CopyRect(Pin(kBoxLeft[k] + dx), Pin(kBoxTop + dy), glyph, {0, 0, 9, kBoxHeight});
    }

    if (scene.dateFormat == dfNone || scene.text.Width() == 0)
        return;
    const std::int64_t b1Left = kBoxLeft[0] + dx, b1Top = kBoxTop + dy;
    const std::int64_t b1Bottom = b1Top + kBoxHeight;
    const std::string day = PlayerDayText(scene.moment);
    const std::string month = MonthAbbreviation(scene.moment);
    // dfLeft puts the day 15 and the month 17 pixels left of the first box, the month 7 rows
    // lower; the 17 matches PlayerSkinRect's widening. Any other format puts both 4 pixels below
    // the boxes.
    if (scene.dateFormat == dfLeft) {
        DrawText(buffer, scene.text, day, Pin(b1Left - 15), Pin(b1Top));
        DrawText(buffer, scene.text, month, Pin(b1Left - 17), Pin(b1Top + 7));
    } else {
        DrawText(buffer, scene.text, day, Pin(b1Left + 13), Pin(b1Bottom + 4));
        DrawText(buffer, scene.text, month, Pin(b1Left + 27), Pin(b1Bottom + 4));
    }
}

} // namespace lumora
