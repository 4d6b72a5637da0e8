#include "TLumoraLabel.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// Records what the control asks of its widget.
struct RecordingHost : TLumoraLabelHost {
    int repaints = 0;
    int resizes = 0;
    int width = 0, height = 0;
    int CurrentWidth() const override { return width; }
    int CurrentHeight() const override { return height; }
    void RequestRepaint() override { ++repaints; }
    void RequestResize(int w, int h) override {
        ++resizes;
        width = w;
        height = h;
    }
};

class LabelTest : public ::testing::Test {
protected:
    LabelTest() : time(EncodeDateTime(2026, 12, 7, 14, 13, 5)), label(time) {
        host.width = label.Width();
        host.height = label.Height();
        label.SetHost(&host);
    }
    FixedTimeSource time;
    TLumoraLabel label;
    RecordingHost host;
};

TEST_F(LabelTest, StartsWithTheBuiltInDigitsLaidOut) {
    EXPECT_EQ(label.BitmapFullPath(), "");
    EXPECT_EQ(label.SourceKind(), skClassicStrip);
    EXPECT_EQ(label.Interval(), 3);
    EXPECT_EQ(label.Value(), "14:13");
    EXPECT_EQ(label.NaturalWidth(), 54);
    EXPECT_EQ(label.NaturalHeight(), 15);
    EXPECT_EQ(label.Width(), 54);
    EXPECT_EQ(label.Height(), 15);
    EXPECT_EQ(label.BackColor(), RGB(0, 0, 0));
    EXPECT_EQ(label.ForeColor(), RGB(0, 255, 0));
    EXPECT_EQ(label.SkinRect(), (Rect{46, 25, 100, 40}));
    EXPECT_TRUE(label.AutoSize());
    EXPECT_FALSE(label.Stretch());
}

TEST_F(LabelTest, TicksRelayoutOnlyWhenTheTextChanges) {
    for (int s = 6; s < 60; ++s) {
        time.Set(EncodeDateTime(2026, 12, 7, 14, 13, s));
        label.UpdateTime();
    }
    EXPECT_EQ(host.repaints + host.resizes, 0);
    EXPECT_EQ(label.Moment(), EncodeDateTime(2026, 12, 7, 14, 13, 59));

    // A new minute of the same width repaints without resizing.
    label.SetDateTime(EncodeDateTime(2026, 12, 7, 14, 14));
    EXPECT_EQ(label.Value(), "14:14");
    EXPECT_EQ(host.repaints, 1);
    EXPECT_EQ(host.resizes, 0);

    // With the date, the 9th to the 10th widens the control by one glyph.
    label.SetDateFormat(dfLeft);
    EXPECT_EQ(host.resizes, 1);
    label.SetDateTime(EncodeDateTime(2026, 12, 9, 23, 59, 59));
    const int before = label.Width();
    label.SetDateTime(EncodeDateTime(2026, 12, 10, 0, 0));
    EXPECT_EQ(label.Value(), "10.12 00:00");
    EXPECT_EQ(label.Width(), before + 9 + 3);
    EXPECT_EQ(host.width, label.Width());
}

TEST_F(LabelTest, WrittenValueIsReplacedAtTheNextTick) {
    label.SetValue("a very long value of more than twenty characters");
    EXPECT_EQ(label.Value(), "a very long value of");
    EXPECT_EQ(host.repaints + host.resizes, 0);
    label.UpdateTime();
    EXPECT_EQ(label.Value(), "14:13");
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(LabelTest, TimeFormatNeedsMarkerGlyphs) {
    // The built-in strip has no "a"/"p" glyphs: the 12-hour format shows the 24-hour text.
    label.SetTimeFormat(tfPMAM);
    EXPECT_EQ(label.Value(), "14:13");
    EXPECT_EQ(host.repaints + host.resizes, 0);
    // Changing the format reads the time afresh, not only the stored moment.
    time.Set(EncodeDateTime(2026, 12, 7, 15, 20, 30));
    label.SetTimeFormat(tfFull);
    EXPECT_EQ(label.Moment(), time.Now());
    EXPECT_EQ(label.Value(), "15:20");
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(LabelTest, WrittenNumbersImageRelaysOutWithoutCuttingAgain) {
    label.SetBitmapNumbers(Bitmap(100, 16, RGB(1, 2, 3)));
    EXPECT_EQ(label.BitmapNumbers(), Bitmap(100, 16, RGB(1, 2, 3)));
    EXPECT_EQ(host.repaints, 1);
    EXPECT_EQ(label.SourceKind(), skClassicStrip);
    EXPECT_EQ(label.GlyphSlot(0).Width(), 9);
    EXPECT_EQ(label.Width(), 54);
}

TEST_F(LabelTest, PropertySettersRelayoutOnlyOnChange) {
    label.SetLeftGap(1);
    label.SetInterval(3);
    label.SetDateFormat(dfNone);
    EXPECT_EQ(host.repaints + host.resizes, 0);
    label.SetLeftGap(3);
    label.SetRightGap(3);
    label.SetTopGap(3);
    label.SetBottomGap(3);
    EXPECT_EQ(host.resizes, 4);
    EXPECT_EQ(label.Width(), 58);
    EXPECT_EQ(label.Height(), 19);
    label.SetInterval(0);
    EXPECT_EQ(label.Width(), 58 - 4 * 3);
    // Negative gaps larger than the row give 0, never a huge size.
    label.SetLeftGap(-500);
    EXPECT_EQ(label.Width(), 0);
}

TEST_F(LabelTest, StretchKeepsTheSizeAndSnapsBack) {
    label.SetStretch(true);
    host.width = 200; // the owner resizes the control
    host.height = 100;
    const int resizes = host.resizes;
    label.SetLeftGap(10);
    label.SetDateFormat(dfLeft);
    EXPECT_EQ(host.resizes, resizes);
    EXPECT_EQ(label.Width(), 200);
    EXPECT_GT(host.repaints, 0);
    // The buffer keeps the natural size; the host scales it.
    EXPECT_EQ(label.Paint().Width(), label.NaturalWidth());
    label.SetStretch(false);
    EXPECT_EQ(label.Width(), label.NaturalWidth());
    EXPECT_EQ(label.Height(), label.NaturalHeight());
    EXPECT_EQ(host.width, label.NaturalWidth());
}

TEST_F(LabelTest, PaintDrawsTheValueWithTheSlots) {
    const Bitmap& buffer = label.Paint();
    ASSERT_EQ(buffer.Width(), 54);
    ASSERT_EQ(buffer.Height(), 15);
    // "1" at x = 1, "4" at 13, ":" at 25, "1" at 32, "3" at 44; all at y = 1.
    const int xs[] = {1, 13, 25, 32, 44};
    const int glyphSlots[] = {1, 4, kColonSlot, 1, 3};
    for (int i = 0; i < 5; ++i) {
        const Bitmap& glyph = label.GlyphSlot(glyphSlots[i]);
        for (int y = 0; y < glyph.Height(); ++y)
            for (int x = 0; x < glyph.Width(); ++x)
                ASSERT_EQ(buffer.Pixel(xs[i] + x, 1 + y), glyph.Pixel(x, y)) << i;
    }
    EXPECT_EQ(buffer.Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(buffer.Pixel(53, 14), RGB(0, 0, 0));
}

TEST_F(LabelTest, PathsAreNormalisedAndCompareWithoutCase) {
    label.SetBitmapFullPath("  <None>  ");
    EXPECT_EQ(label.BitmapFullPath(), "<None>");
    EXPECT_EQ(label.SourceKind(), skClassicStrip);
    // A missing picture keeps the glyphs; the same path in another case does not reload.
    label.SetBitmapFullPath("/nonexistent/Digits.GIF");
    EXPECT_EQ(label.BitmapFullPath(), "/nonexistent/Digits.GIF");
    label.SetBitmapFullPath("\t/NONEXISTENT/digits.gif ");
    EXPECT_EQ(label.BitmapFullPath(), "/nonexistent/Digits.GIF");
    // A missing directory still gains its slash, so writing it without one reloads.
    label.SetBitmapFullPath("/nonexistent/skin");
    EXPECT_EQ(label.BitmapFullPath(), "/nonexistent/skin/");
    EXPECT_EQ(label.SourceKind(), skClassicStrip);
    label.SetBitmapFullPath("");
    EXPECT_EQ(label.BitmapFullPath(), "");
    // An empty path reloads the built-in digits every time, which resets the interval.
    label.SetInterval(7);
    label.SetBitmapFullPath(" ");
    EXPECT_EQ(label.Interval(), 3);
}

} // namespace
} // namespace lumora
