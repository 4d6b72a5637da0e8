/*
 * Checks the built-in tray images. Each of the three animation frames and the still icon is a
 * kTrayIconSide square with fully transparent corners, an opaque centre and top rim, the pin
 * colour at the centre, and many partly covered pixels along its round edge. The three frames all
 * differ from one another, and they come back unchanged after a write and read through TIconList.
 */
#include "TrayIcons.h"

#include "TIconList.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(TrayIcons, IconAndFramesAreRoundClockFaces) {
    std::vector<TIcon> icons = LumoraTrayFrames();
    ASSERT_EQ(icons.size(), 3u);
    icons.push_back(LumoraTrayIcon());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(i);
        const IconImage& img = icons[i].Image();
        ASSERT_EQ(img.image.Width(), kTrayIconSide);
        ASSERT_EQ(img.image.Height(), kTrayIconSide);
        const auto alpha = [&](int x, int y) { return img.alpha[y * kTrayIconSide + x]; };
        for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
            EXPECT_EQ(alpha(x, y), 0) << "corner " << x << "," << y;
        }
        EXPECT_EQ(alpha(16, 16), 255);
        EXPECT_EQ(alpha(16, 1), 255);                         // the rim at twelve o'clock
        EXPECT_EQ(img.image.Pixel(16, 16), RGB(200, 40, 40)); // the centre pin
        // The edge is smoothed: some pixels are partly covered.
        int partial = 0;
        // Counts pixels whose opacity lies strictly between 0 and 255; more than 20 of them shows
        // that the edge is smoothed.
        for (std::uint8_t a : img.alpha) {
            partial += a > 0 && a < 255;
        }
        EXPECT_GT(partial, 20);
    }
    EXPECT_NE(icons[0].Image(), icons[1].Image());
    EXPECT_NE(icons[1].Image(), icons[2].Image());
    EXPECT_NE(icons[0].Image(), icons[2].Image());
}

TEST(TrayIcons, FramesSurviveTheIconsStream) {
    TIconList frames;
    for (const TIcon& frame : LumoraTrayFrames()) {
        frames.Add(&frame);
    }
    TIconList copy;
    // An empty string from ReadData is taken here as success.
    ASSERT_EQ(copy.ReadData(frames.WriteData()), "");
    ASSERT_EQ(copy.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.Item(i)->Image(), frames.Item(i)->Image());
    }
}

} // namespace
} // namespace lumora
