/*
 * Checks that LumoraLabelWidget takes the natural size of its TLumoraLabel and follows gap, date
 * and time changes made through Label(). It also checks that the widget paints that label's
 * Buffer() pixel for pixel, scaled two to one under stretch, with black shown past the picture.
 * Each test grabs the widget as an RGB32 image and compares it with ToQImage of the buffer.
 */
#include "LumoraLabelWidget.h"
#include "QtBitmap.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace lumora {
namespace {

// Unpacks a Color with red in the low byte, green in the next and blue in the third, so 0x0000FF
// becomes qRgb(255, 0, 0).
QRgb Rgb(Color c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

class WidgetTest : public ::testing::Test {
protected:
    // time is declared before widget, so it is built first and destroyed last around the widget
    // made from it.
    WidgetTest() : time(EncodeDateTime(2026, 12, 7, 14, 13)), widget(time) {}
    // The grab is converted to RGB32 so that pixel reads and image comparisons do not depend on
    // the format grab() returns.
    QImage Grab() { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    FixedTimeSource time;
    LumoraLabelWidget widget;
};

TEST_F(WidgetTest, ShowsTheClockPictureAtItsNaturalSize) {
    EXPECT_EQ(widget.size(), QSize(54, 15));
    EXPECT_EQ(widget.sizeHint(), QSize(54, 15));
    EXPECT_TRUE(widget.testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage shot = Grab();
    EXPECT_EQ(shot, ToQImage(widget.Label().Buffer()));
    // A lit stroke of the first "1" and the background.
    EXPECT_EQ(shot.pixel(1 + 8, 1 + 3), qRgb(0, 255, 0));
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 0, 0));
}

TEST_F(WidgetTest, FollowsTheClockSizeAndText) {
    TLumoraLabel& label = widget.Label();
    label.SetLeftGap(3);
    label.SetRightGap(3);
    label.SetTopGap(3);
    label.SetBottomGap(3);
    // Gaps of 3 on every side add 4 to each dimension of 54 x 15, so the default gaps add up to 2
    // in each direction.
    EXPECT_EQ(widget.size(), QSize(58, 19));
    label.SetDateFormat(dfLeft);
    label.SetDateTime(EncodeDateTime(2026, 1, 1, 9, 30));
    EXPECT_EQ(label.Value(), "1.01 09:30");
    EXPECT_EQ(widget.size(), QSize(label.NaturalWidth(), label.NaturalHeight()));
    const QImage shot = Grab();
    EXPECT_EQ(shot, ToQImage(label.Buffer()));
}

TEST_F(WidgetTest, StretchScalesThePictureToTheWidget) {
    TLumoraLabel& label = widget.Label();
    label.SetStretch(true);
    widget.resize(108, 30);
    EXPECT_EQ(label.Width(), 108);
    label.SetLeftGap(1); // unchanged: no resize
    EXPECT_EQ(widget.size(), QSize(108, 30));
    const QImage shot = Grab();
    const Bitmap& buffer = label.Buffer();
    ASSERT_EQ(buffer.Width(), 54);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 54; ++x)
            ASSERT_EQ(shot.pixel(2 * x + 1, 2 * y + 1), Rgb(buffer.Pixel(x, y))) << x << "," << y;
    label.SetStretch(false);
    EXPECT_EQ(widget.size(), QSize(54, 15));
}

TEST_F(WidgetTest, AreaBeyondThePictureShowsTheBackground) {
    widget.resize(70, 20);
    const QImage shot = Grab();
    EXPECT_EQ(shot.pixel(69, 19), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(60, 2), qRgb(0, 0, 0));
    EXPECT_EQ(shot.copy(0, 0, 54, 15), ToQImage(widget.Label().Buffer()));
}

} // namespace
} // namespace lumora
