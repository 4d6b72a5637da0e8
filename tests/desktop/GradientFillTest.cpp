/*
 * Tests the caption gradient pipeline. CalculateGradientTable builds a per-channel ramp from start
 * to stop, with ties rounded to even. GradientStrip lays a table out as a one-row strip of
 * lead-in, ramp and stop padding, and FillStretchGradient stretches that strip across a target
 * rectangle. FillBandGradient instead gives each entry an equal band. TGradientCaption holds the
 * start, stop and text colours, the entry count and when to paint the gradient, and resolves
 * system colour names through TSystemColors.
 */
#include "GradientFill.h"
#include "TGradientCaption.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(CalculateGradientTable, RunsFromStartToStopWithTiesToEven) {
    // 0..5 over 5 steps: step 1.25 -> 0, 1.25, 2.5, 3.75, 5 -> 0, 1, 2 (tie to even), 4, 5;
    // falling, 5 + round(-2.5) = 5 - 2 = 3.
    // Red rises, green falls by the same steps, blue stays.
    const auto t = CalculateGradientTable(RGB(0, 5, 9), RGB(5, 0, 9), 5);
    ASSERT_EQ(t.size(), 5u);
    const Color expected[] = {RGB(0, 5, 9), RGB(1, 4, 9), RGB(2, 3, 9), RGB(4, 1, 9), RGB(5, 0, 9)};
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(t[static_cast<std::size_t>(j)], expected[j]) << "entry " << j;
    // 1.5 rounds to 2 and 2.5 to 2 as well: ties go to the even neighbour.
    const auto halves = CalculateGradientTable(RGB(0, 0, 0), RGB(3, 0, 0), 3);
    EXPECT_EQ(halves[1], RGB(2, 0, 0)); // 1.5
    const auto halves2 = CalculateGradientTable(RGB(0, 0, 0), RGB(5, 0, 0), 3);
    EXPECT_EQ(halves2[1], RGB(2, 0, 0)); // 2.5
}

TEST(CalculateGradientTable, DefaultSizeEndsExactlyAtStop) {
    const auto t = CalculateGradientTable(RGB(0, 0, 0), RGB(0, 0, 128), 64);
    ASSERT_EQ(t.size(), 64u);
    EXPECT_EQ(t.front(), RGB(0, 0, 0));
    EXPECT_EQ(t.back(), RGB(0, 0, 128));
    // The stop RGB(0, 0, 128) differs from black only in the channel at bits 16 to 23, which must
    // rise or stay level from each entry to the next.
    for (std::size_t j = 1; j < t.size(); ++j)
        EXPECT_GE((t[j] >> 16) & 0xFF, (t[j - 1] >> 16) & 0xFF) << j;
    EXPECT_TRUE(CalculateGradientTable(0, 1, 0).empty());
}

TEST(FillBandGradient, BandsCoverTheWidthEvenly) {
    const std::vector<Color> table{1, 2, 3, 4};
    Bitmap b(11, 2, 99);
    FillBandGradient(b, {1, 0, 11, 2}, table); // w = 2.5: 0-2(tie->2), 2-5, 5-8(7.5->8), 8-10
    // Rect is left, top, right, bottom, so columns 1 to 10 take the bands shifted by 1: columns
    // 1-2 get 1, 3-5 get 2, 6-8 get 3 and 9-10 get 4, while column 0 outside the rect keeps 99.
    const Color row[] = {99, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
    for (int x = 0; x < 11; ++x) {
        EXPECT_EQ(b.Pixel(x, 0), row[x]) << x;
        EXPECT_EQ(b.Pixel(x, 1), row[x]) << x;
    }
}

TEST(GradientStrip, LeadInRepeatsSecondEntryThenTableThenStop) {
    std::vector<Color> table;
    for (int i = 0; i < 8; ++i)
        table.push_back(10 + i);
    const Bitmap s = GradientStrip(table); // Q = 2, width 18
    ASSERT_EQ(s.Width(), 18);
    ASSERT_EQ(s.Height(), 1);
    // Two lead-in pixels of entry 1, then entries 10 to 17 at columns 2 to 9, then the stop entry
    // 17 repeated out to width 18.
    const Color expected[] = {11, 11, 10, 11, 12, 13, 14, 15, 16,
                              17, 17, 17, 17, 17, 17, 17, 17, 17};
    for (int x = 0; x < 18; ++x)
        EXPECT_EQ(s.Pixel(x, 0), expected[x]) << x;
    EXPECT_TRUE(GradientStrip(std::vector<Color>{1}).Empty());
}

TEST(FillStretchGradient, StretchesAllButTheLastStripPixel) {
    std::vector<Color> table;
    for (int i = 0; i < 64; ++i)
        table.push_back(i);
    // Width 143 maps each column to the strip pixel of the same index.
    Bitmap same(143, 3);
    FillStretchGradient(same, {0, 0, 143, 3}, table);
    // With 64 entries the strip has 16 lead-in pixels, the ramp at columns 16 to 79 and the stop
    // from 80 to 142.
    EXPECT_EQ(same.Pixel(0, 0), 1);    // lead-in, entry 1
    EXPECT_EQ(same.Pixel(15, 2), 1);   // last lead-in pixel
    EXPECT_EQ(same.Pixel(16, 1), 0);   // entry 0 starts the ramp
    EXPECT_EQ(same.Pixel(79, 0), 63);  // ramp ends
    EXPECT_EQ(same.Pixel(142, 0), 63); // stop colour to the right

    // A wide caption: the ramp spans about 11 % to 56 % of it.
    Bitmap wide(1000, 1, -5);
    FillStretchGradient(wide, {0, 0, 1000, 1}, table);
    // 111 * 143 / 1000 truncates to 15, the last lead-in pixel.
    EXPECT_EQ(wide.Pixel(111, 0), 1);
    EXPECT_EQ(wide.Pixel(112, 0), 0);  // 112 * 143 / 1000 = 16
    EXPECT_EQ(wide.Pixel(552, 0), 62); // 552 * 143 / 1000 = 78
    EXPECT_EQ(wide.Pixel(553, 0), 63); // 79: the ramp's last entry
    EXPECT_EQ(wide.Pixel(999, 0), 63);

    // Clipped to the target; the rest of it is untouched.
    Bitmap small(5, 1, -5);
    // The rect runs from -3 to 7 and overhangs both sides of the 5-pixel bitmap; every in-bounds
    // column still gets a strip value in place of -5.
    FillStretchGradient(small, {-3, 0, 7, 1}, table);
    for (int x = 0; x < 5; ++x)
        EXPECT_NE(small.Pixel(x, 0), -5) << x;
}

TEST(TGradientCaption, DefaultsFadeFromBlackToTheCaptionColours) {
    TSystemColors sys;
    sys.activeCaption = RGB(0, 0, 128);
    sys.inactiveCaption = RGB(128, 128, 128);
    const TGradientCaption c(sys);
    // The defaults are 64 entries and white text; the stop is the system caption colour, so each
    // state ends at its own colour.
    EXPECT_EQ(c.GradientColors(), 64);
    EXPECT_EQ(c.TextColor(), RGB(255, 255, 255));
    EXPECT_TRUE(c.StopColorIsDefault());
    const auto active = c.CaptionColors(true);
    const auto inactive = c.CaptionColors(false);
    ASSERT_EQ(active.size(), 64u);
    EXPECT_EQ(active.front(), RGB(0, 0, 0));
    EXPECT_EQ(active.back(), RGB(0, 0, 128));
    EXPECT_EQ(inactive.front(), RGB(0, 0, 0));
    EXPECT_EQ(inactive.back(), RGB(128, 128, 128));
}

TEST(TGradientCaption, GradientColorsOutsideRangeIsIgnored) {
    TGradientCaption c;
    // 7 and 513 lie outside 8..512 and 64 is already set, so each call reports no change and the
    // count stays 64.
    for (int bad : {7, 513, 0, -1, 64}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(c.SetGradientColors(bad));
        EXPECT_EQ(c.GradientColors(), 64);
    }
    for (int good : {8, 512}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(c.SetGradientColors(good));
        EXPECT_EQ(c.GradientColors(), good);
        EXPECT_EQ(c.CaptionColors(true).size(), static_cast<std::size_t>(good));
        // Whatever the count, the last entry lands exactly on the stop colour.
        EXPECT_EQ(c.CaptionColors(true).back(), c.SystemColors().activeCaption);
    }
}

TEST(TGradientCaption, DefaultStopFollowsSystemColoursExplicitStopStays) {
    TSystemColors sys;
    TGradientCaption followed(sys), fixed(sys);
    // An explicit stop colour clears the default flag and is kept when the system colours change.
    fixed.SetGradientStopColor(RGB(10, 200, 30));
    EXPECT_FALSE(fixed.StopColorIsDefault());

    TSystemColors changed = sys;
    changed.activeCaption = RGB(200, 0, 0);
    changed.inactiveCaption = RGB(0, 90, 0);
    followed.SystemColorsChanged(changed);
    fixed.SystemColorsChanged(changed);
    EXPECT_EQ(followed.CaptionColors(true).back(), RGB(200, 0, 0));
    EXPECT_EQ(followed.CaptionColors(false).back(), RGB(0, 90, 0));
    EXPECT_EQ(fixed.CaptionColors(true).back(), RGB(10, 200, 30));
    // Only the active stop was set, so the inactive table still follows the new system colour.
    EXPECT_EQ(fixed.CaptionColors(false).back(), RGB(0, 90, 0));

    // Writing clActiveCaption back makes it the default again.
    fixed.SetGradientStopColor(clActiveCaption);
    EXPECT_TRUE(fixed.StopColorIsDefault());
    EXPECT_EQ(fixed.CaptionColors(true).back(), RGB(200, 0, 0));
    // The start colour may be a system colour too.
    fixed.SetGradientStartColor(clInactiveCaption);
    // clInactiveCaption resolves through the system colours, so even the active table starts at
    // RGB(0, 90, 0).
    EXPECT_EQ(fixed.CaptionColors(true).front(), RGB(0, 90, 0));
}

TEST(TGradientCaption, PaintGradientChoosesGradientOrSolidPerState) {
    TSystemColors sys;
    sys.activeCaption = RGB(0, 0, 200);
    sys.inactiveCaption = RGB(100, 100, 100);
    struct Case {
        TGFPaintWhen when;
        bool active;
        bool gradient;
    } const cases[] = {{gfpAlways, true, true}, {gfpAlways, false, true},
                       {gfpActive, true, true}, {gfpActive, false, false},
                       {gfpNever, true, false}, {gfpNever, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.when) << " active " << k.active);
        TGradientCaption c(sys);
        c.SetPaintGradient(k.when);
        Bitmap b(300, 2, -5);
        c.PaintBackground(b, {0, 0, 300, 2}, k.active, false);
        const Color stop = k.active ? sys.activeCaption : sys.inactiveCaption;
        // Column 299 maps to strip pixel 299 * 143 / 300 = 142, in the stop padding, so it holds
        // the state's caption colour whether or not a gradient is drawn.
        EXPECT_EQ(b.Pixel(299, 1), stop);
        // 40 * 143 / 300 truncates to 19, and 19 less the 16 lead-in pixels gives entry 3.
        if (k.gradient) {
            // Column 40 of 300 takes strip pixel 19, that is entry 3 of the state's table.
            EXPECT_EQ(b.Pixel(40, 0), c.CaptionColors(k.active)[3]);
            EXPECT_NE(b.Pixel(40, 0), stop);
        } else {
            EXPECT_EQ(b.Pixel(0, 0), stop);
            EXPECT_EQ(b.Pixel(40, 1), stop);
        }
    }
}

TEST(TGradientCaption, SettersReportWhetherARepaintIsDue) {
    TGradientCaption c;
    // clWhite is already the text colour, so setting it reports no repaint.
    EXPECT_FALSE(c.SetCaptionTextColor(clWhite));
    EXPECT_TRUE(c.SetCaptionTextColor(RGB(1, 2, 3)));
    EXPECT_EQ(c.TextColor(), RGB(1, 2, 3));
    // gfpAlways is the default, so only the change to gfpNever returns true.
    EXPECT_FALSE(c.SetPaintGradient(gfpAlways));
    EXPECT_TRUE(c.SetPaintGradient(gfpNever));
}

} // namespace
} // namespace lumora
