/*
 * Computes the clock's geometry in 64-bit arithmetic, so gaps and glyph widths from any skin can
 * be summed without int overflow, then narrows the results: sizes are clamped to
 * 0..kMaxNaturalSide and rectangle edges to the int range. MeasureGlyphRow sizes the glyph row,
 * PlayerSkinRect and PlayerSkinSize size the player-skin view, and TextCellOf gives the
 * RenderPlayerSkin date text its cells in text.bmp.
 */
#include "GlyphLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lumora {
namespace {

int ClampSide(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, kMaxNaturalSide));
}

int ClampInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

NaturalSize MeasureGlyphRow(std::string_view value, const GlyphSlots& glyphSlots, const Gaps& gaps,
                            int interval) {
    // Starting at minus one interval cancels the interval added after the last glyph, so n glyphs
    // get n - 1 spaces: gaps 2 and 2, interval 3, two glyphs 10 wide give 1 + 13 + 13 = 27. An
    // empty value can go negative and clamps to 0.
    std::int64_t width = std::int64_t{gaps.left} + gaps.right - interval;
    std::int64_t height = 0;
    for (char c : value) {
        const Bitmap& glyph = glyphSlots[static_cast<std::size_t>(GlyphSlotOf(c))];
        width += glyph.Width() + std::int64_t{interval};
        height = std::max<std::int64_t>(height, glyph.Height());
    }
    height += std::int64_t{gaps.top} + gaps.bottom;
    return {ClampSide(width), ClampSide(height)};
}

Rect PlayerSkinRect(const Gaps& gaps, TDateFormat dateFormat) {
    std::int64_t left = 47 - std::int64_t{gaps.left};
    std::int64_t top = 26 - std::int64_t{gaps.top};
    const std::int64_t right = 99 + std::int64_t{gaps.right};
    std::int64_t bottom = 39 + std::int64_t{gaps.bottom};
    if (dateFormat == dfLeft)
        left -= 17;
    else if (dateFormat == dfBottom)
        bottom += 10;
    Rect r{ClampInt(left), ClampInt(top), ClampInt(right), ClampInt(bottom)};
    // Edges clamped one by one can cross when gaps are negative; collapsing them keeps the
    // rectangle from being inverted.
    if (r.right < r.left)
        r.left = r.right;
    if (r.bottom < r.top)
        r.top = r.bottom;
    return r;
}

NaturalSize PlayerSkinSize(const Rect& r) {
    return {ClampSide(std::int64_t{r.right} - r.left), ClampSide(std::int64_t{r.bottom} - r.top)};
}

Rect TextCellOf(char c) {
    // Cells are 5 x 6, so 'C' gives (10, 0, 15, 6) and '7' gives (35, 6, 40, 12).
    int x = 50, y = 12;
    if (c >= 'A' && c <= 'Z') {
        x = 5 * (c - 'A');
        y = 0;
    } else if (c >= '0' && c <= '9') {
        x = 5 * (c - '0');
        y = 6;
    } else if (c == ':') {
        x = 60;
        y = 6;
    } else if (c == '-') {
        x = 75;
        y = 6;
    }
    return {x, y, x + 5, y + 6};
}

} // namespace lumora
