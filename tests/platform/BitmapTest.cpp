/*
 * Tests Bitmap: reads outside the bitmap give kNoColor, and a non-positive size gives an empty
 * bitmap. Resize keeps the top-left pixels and fills new ones with 0. Fill and CopyRect clip
 * half-open rectangles against the bitmaps involved, and CopyRect must also handle an overlapping
 * copy within one bitmap.
 */
#include "Bitmap.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(Bitmap, ReadOutsideGivesNoColour) {
    Bitmap b(3, 2, RGB(1, 2, 3));
    // RGB(1, 2, 3) reads back as 0x030201, so red is held in the low byte and blue in the high
    // byte.
    EXPECT_EQ(b.Pixel(0, 0), 0x030201);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {100, 100}})
        EXPECT_EQ(b.Pixel(x, y), kNoColor) << x << "," << y;
    EXPECT_EQ(Bitmap().Pixel(0, 0), kNoColor);
}

TEST(Bitmap, NegativeOrZeroSizeIsEmpty) {
    EXPECT_TRUE(Bitmap(-5, 4).Empty());
    EXPECT_EQ(Bitmap(0, 4).Height(), 0);
    Bitmap b(2, 2);
    // A negative width or height empties both dimensions.
    b.Resize(-1, 7);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
}

TEST(Bitmap, ResizeKeepsTopLeftAndFillsBlack) {
    Bitmap b(2, 2, 7);
    b.Resize(3, 1);
    EXPECT_EQ(b.Pixel(0, 0), 7);
    EXPECT_EQ(b.Pixel(1, 0), 7);
    EXPECT_EQ(b.Pixel(2, 0), 0);
    EXPECT_EQ(b.Pixel(0, 1), kNoColor);
}

TEST(Bitmap, FillIsClippedAndHalfOpen) {
    Bitmap b(4, 4, 0);
    // The Rect fields act as left, top, right, bottom with the right and bottom edges excluded.
    // Clipped to the bitmap, {-2, 1, 2, 3} covers x 0 to 1 and y 1 to 2.
    b.Fill({-2, 1, 2, 3}, 5);
    EXPECT_EQ(b.Pixel(0, 1), 5);
    EXPECT_EQ(b.Pixel(1, 2), 5);
    EXPECT_EQ(b.Pixel(2, 1), 0);
    EXPECT_EQ(b.Pixel(0, 3), 0);
    EXPECT_EQ(b.Pixel(0, 0), 0);
}

TEST(Bitmap, CopyRectClipsBothSides) {
    Bitmap src(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            src.SetPixel(x, y, 10 * y + x);
    struct Case {
        int x, y;
        Rect from;
        int probeX, probeY;
        Color expected;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 3, 3}, 2, 2, 22},   // plain copy
        {1, 1, {0, 0, 3, 3}, 3, 3, 22},   // shifted, last pixel still inside
        {-1, -1, {0, 0, 3, 3}, 0, 0, 11}, // destination clipped at the top-left
        {0, 0, {-1, -1, 2, 2}, 1, 1, 0},  // source clipped: (1,1) gets src(0,0)
        {0, 0, {-1, -1, 2, 2}, 0, 0, 99}, // outside the source: destination untouched
        {2, 2, {1, 1, 9, 9}, 3, 3, 22},   // source rectangle larger than the source
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " probe " << c.probeX);
        // Each case starts from a bitmap filled with 99, so pixels the copy did not touch can be
        // told apart.
        Bitmap dst(4, 4, 99);
        dst.CopyRect(c.x, c.y, src, c.from);
        EXPECT_EQ(dst.Pixel(c.probeX, c.probeY), c.expected);
    }
}

TEST(Bitmap, CopyOntoItselfOverlapping) {
    Bitmap b(3, 1);
    b.SetPixel(0, 0, 1);
    b.SetPixel(1, 0, 2);
    b.SetPixel(2, 0, 3);
    // The overlapping copy must act as if it read from an unchanged source. Shifting 1,2 one step
    // right gives 1,1,2, whereas a plain left-to-right loop would give 1,1,1.
    b.CopyRect(1, 0, b, {0, 0, 2, 1});
    EXPECT_EQ(b.Pixel(0, 0), 1);
    EXPECT_EQ(b.Pixel(1, 0), 1);
    EXPECT_EQ(b.Pixel(2, 0), 2);
}

} // namespace
} // namespace lumora
