/*
 * Exercises the colour helpers. ColorDistance sums channel differences (10 + 20 + 30 = 60 from
 * black). MostFrequentColor returns the most repeated value, or kNoColor when nothing repeats.
 * FarthestColor picks the entry farthest from a reference, skipping later negatives. PickColors
 * chooses background and foreground from the glyph slots, and PaintColor turns kNoColor into
 * black.
 */
#include "GlyphColors.h"
#include "GlyphCutter.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumora {
namespace {

TEST(ColorFunctions, DistanceMostFrequentAndFarthest) {
    EXPECT_EQ(ColorDistance(RGB(10, 20, 30), RGB(0, 0, 0)), 60);
    EXPECT_EQ(ColorDistance(RGB(0, 255, 0), RGB(255, 0, 0)), 0);
    EXPECT_EQ(ColorDistance(kNoColor, RGB(0, 0, 0)), 765); // -1 counts as white

    // 5 and 7 each appear twice, and 5 appears first.
    const std::vector<Color> tie = {5, 7, 7, 5, 9};
    EXPECT_EQ(MostFrequentColor(tie), 5); // a tie keeps the earlier value
    const std::vector<Color> noRepeat = {kNoColor, 1, 2, 3};
    EXPECT_EQ(MostFrequentColor(noRepeat), kNoColor);
    const std::vector<Color> later = {1, 2, 2, 3, 3, 3};
    EXPECT_EQ(MostFrequentColor(later), 3);

    // The first element is taken whatever it is; later negatives never.
    const std::vector<Color> withOutside = {RGB(10, 10, 10), kNoColor, RGB(0, 200, 0)};
    // Green lies 200 from black, grey only 30, and kNoColor in between is skipped.
    EXPECT_EQ(FarthestColor(0, withOutside), RGB(0, 200, 0));
    const std::vector<Color> firstOutside = {kNoColor, RGB(0, 200, 0)};
    EXPECT_EQ(FarthestColor(0, firstOutside), kNoColor);
    const std::vector<Color> equal = {RGB(0, 90, 0), RGB(90, 0, 0)};
    // Both lie 90 from black, so the earlier one is kept.
    EXPECT_EQ(FarthestColor(0, equal), RGB(0, 90, 0));
}

TEST(PickColors, BuiltInStripIsGreenOnBlack) {
    const GlyphSet set = BuiltInGlyphs();
    EXPECT_EQ(set.colors.back, RGB(0, 0, 0));
    EXPECT_EQ(set.colors.fore, RGB(0, 255, 0));
}

TEST(PickColors, NoRepeatedBackgroundGivesNoColour) {
    GlyphSlots glyphSlots;
    // Every pixel different: no background sample repeats.
    for (int s : {0, 1, 4, 7}) {
        glyphSlots[static_cast<std::size_t>(s)] = Bitmap(9, 13);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 9; ++x)
                glyphSlots[static_cast<std::size_t>(s)].SetPixel(x, y, RGB(s * 20 + x, y * 10, 5));
    }
    EXPECT_EQ(PickColors(glyphSlots).back, kNoColor);
    EXPECT_EQ(PickColors(GlyphSlots{}).back, kNoColor);
    EXPECT_EQ(PaintColor(kNoColor), RGB(0, 0, 0));
}

} // namespace
} // namespace lumora
