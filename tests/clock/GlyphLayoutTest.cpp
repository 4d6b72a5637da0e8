/*
 * Exercises glyph layout. MeasureGlyphRow sizes a text row from its glyph slots, gaps and
 * interval, and RenderGlyphRow paints it into a buffer of that size. PlayerSkinRect and
 * PlayerSkinSize give the player-skin display area, and TextCellOf maps characters to cells of a
 * text strip. Worked sizes show how gaps, intervals and clamping combine.
 */
#include "GlyphLayout.h"
#include "GlyphCutter.h"
#include "GlyphRenderer.h"

#include <gtest/gtest.h>

#include <climits>

namespace lumora {
namespace {

TEST(MeasureGlyphRow, BuiltInStripSizes) {
    const GlyphSet set = BuiltInGlyphs();
    // "14:13" holds four 9-wide digits and a 4-wide colon: 40 plus 4 intervals of 3 is 52, plus 3
    // + 3 for the side gaps gives 58. The height is 13 + 3 + 3 = 19.
    EXPECT_EQ(MeasureGlyphRow("14:13", set.glyphSlots, {3, 3, 3, 3}, 3), (NaturalSize{58, 19}));
    EXPECT_EQ(MeasureGlyphRow("14:13", set.glyphSlots, {1, 1, 1, 1}, 3), (NaturalSize{54, 15}));
    // Empty slots ("a" here) are measured as nothing but still take their interval.
    EXPECT_EQ(MeasureGlyphRow("14:13a", set.glyphSlots, {1, 1, 1, 1}, 3), (NaturalSize{57, 15}));
    // With no glyphs the width stays 0, while the top and bottom gaps still give a height of 2.
    EXPECT_EQ(MeasureGlyphRow("", set.glyphSlots, {1, 1, 1, 1}, 3), (NaturalSize{0, 2}));
}

TEST(MeasureGlyphRow, ExtremeGapsStayWithinRange) {
    const GlyphSet set = BuiltInGlyphs();
    // Negative gaps never push a side below 0, and extreme values clamp at kMaxNaturalSide.
    EXPECT_EQ(MeasureGlyphRow("14:13", set.glyphSlots, {-100, -100, -50, -50}, 3),
              (NaturalSize{0, 0}));
    EXPECT_EQ(MeasureGlyphRow("14:13", set.glyphSlots, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, 0),
              (NaturalSize{kMaxNaturalSide, 0}));
    EXPECT_EQ(MeasureGlyphRow("14:13", set.glyphSlots, {INT_MIN, 0, INT_MAX, INT_MAX}, INT_MAX),
              (NaturalSize{kMaxNaturalSide, kMaxNaturalSide}));
}

TEST(PlayerSkinRect, GapsAndDateFormats) {
    const Gaps three{3, 3, 3, 3};
    // The width, 102 − 44, is 58, and the height, 42 − 23, is 19. dfLeft widens the area by 17 and
    // dfBottom adds 10 to its height.
    EXPECT_EQ(PlayerSkinRect(three, dfNone), (Rect{44, 23, 102, 42}));
    EXPECT_EQ(PlayerSkinSize(PlayerSkinRect(three, dfNone)), (NaturalSize{58, 19}));
    EXPECT_EQ(PlayerSkinSize(PlayerSkinRect(three, dfLeft)), (NaturalSize{75, 19}));
    EXPECT_EQ(PlayerSkinSize(PlayerSkinRect(three, dfBottom)), (NaturalSize{58, 29}));
    // Gaps of 1 instead of 3 move each edge outward by 2.
    EXPECT_EQ(PlayerSkinRect({1, 1, 1, 1}, dfNone), (Rect{46, 25, 100, 40}));
    // Edges that cross collapse onto the right and bottom ones.
    EXPECT_EQ(PlayerSkinRect({-100, -100, -10, -10}, dfNone), (Rect{-1, 29, -1, 29}));
    EXPECT_EQ(PlayerSkinSize(PlayerSkinRect({INT_MAX, INT_MAX, INT_MAX, INT_MAX}, dfLeft)),
              (NaturalSize{kMaxNaturalSide, kMaxNaturalSide}));
    EXPECT_EQ(PlayerSkinSize(PlayerSkinRect({INT_MIN, INT_MIN, INT_MIN, INT_MIN}, dfBottom)),
              (NaturalSize{0, 0}));
}

// Capital letters lie in 5 × 6 cells on row 0, so 'Z' sits at 25 × 5 = 125. Digits lie on row 6 at
// 5 per digit. ':' sits at 60 and '-' at 75, and every other character, lower case included, maps
// to the cell at (50, 12).
TEST(TextCellOf, LettersDigitsAndTheRest) {
    EXPECT_EQ(TextCellOf('A'), (Rect{0, 0, 5, 6}));
    EXPECT_EQ(TextCellOf('Z'), (Rect{125, 0, 130, 6}));
    EXPECT_EQ(TextCellOf('0'), (Rect{0, 6, 5, 12}));
    EXPECT_EQ(TextCellOf('9'), (Rect{45, 6, 50, 12}));
    EXPECT_EQ(TextCellOf(':'), (Rect{60, 6, 65, 12}));
    EXPECT_EQ(TextCellOf('-'), (Rect{75, 6, 80, 12}));
    for (char c : {' ', 'a', 'z', '.', '\0'})
        EXPECT_EQ(TextCellOf(c), (Rect{50, 12, 55, 18}));
}

TEST(RenderGlyphRow, GlyphsTopAlignedAfterTheGaps) {
    GlyphSlots glyphSlots;
    glyphSlots[1] = Bitmap(2, 3, RGB(1, 0, 0));
    glyphSlots[2] = Bitmap(3, 1, RGB(2, 0, 0));
    glyphSlots[kColonSlot] = Bitmap(1, 2, RGB(3, 0, 0));
    const Gaps gaps{2, 1, 1, 2};
    const NaturalSize size = MeasureGlyphRow("1:2", glyphSlots, gaps, 1);
    // Gaps are left 2, top 1, right 1, bottom 2. Width: left gap 2, glyph 2, interval, colon 1,
    // interval, glyph 3, right gap 1, which is 11. Height: the tallest glyph, 3, plus 1 + 2 is 6.
    ASSERT_EQ(size, (NaturalSize{2 + 2 + 1 + 1 + 1 + 3 + 1, 6}));
    Bitmap buffer;
    RenderGlyphRow(buffer, size, "1:2", glyphSlots, gaps, 1, RGB(9, 9, 9));
    const char* expected[] = {
        "...........", //
        "..11.3.222.", //
        "..11.3.....", //
        "..11.......", //
        "...........", //
        "...........", //
    };
    // Each digit in the picture names the red channel of the glyph meant to be there, and '.'
    // marks the fill colour.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 11; ++x) {
            const char e = expected[y][x];
            const Color want = e == '.' ? RGB(9, 9, 9) : RGB(e - '0', 0, 0);
            EXPECT_EQ(buffer.Pixel(x, y), want) << x << "," << y;
        }
    // With no background colour the fill is black.
    RenderGlyphRow(buffer, size, "1:2", glyphSlots, gaps, 1, kNoColor);
    EXPECT_EQ(buffer.Pixel(0, 0), RGB(0, 0, 0));
}

// Even the largest natural size and extreme gaps give a buffer within kMaxBufferPixels.
TEST(RenderGlyphRow, HugeSizesAreBoundedAndNeverFail) {
    const GlyphSet set = BuiltInGlyphs();
    Bitmap buffer;
    RenderGlyphRow(buffer, {kMaxNaturalSide, kMaxNaturalSide}, "14:13", set.glyphSlots,
                   {INT_MIN, 0, INT_MAX, 0}, INT_MAX, 0);
    EXPECT_EQ(buffer.Width(), kMaxNaturalSide);
    EXPECT_LE(std::int64_t{buffer.Width()} * buffer.Height(), kMaxBufferPixels);
}

} // namespace
} // namespace lumora
