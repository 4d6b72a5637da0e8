#include "QtColor.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// Our colours keep red in the low byte, Qt's keep blue there: a swapped channel shows here.
TEST(QtColor, ChannelsLandWhereQtExpectsThem) {
    struct Case {
        Color ours;
        QRgb qt;
    };
    const Case cases[] = {
        {RGB(0xFF, 0, 0), 0xFFFF0000},
        {RGB(0, 0xFF, 0), 0xFF00FF00},
        {RGB(0, 0, 0xFF), 0xFF0000FF},
        {RGB(0x12, 0x34, 0x56), 0xFF123456},
        // The high byte is not part of the colour: "no colour" reads as white.
        {kNoColor, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ours);
        EXPECT_EQ(ToQRgb(c.ours), c.qt);
        EXPECT_EQ(ToQColor(c.ours).rgba(), c.qt);
        EXPECT_EQ(ToColor(QColor::fromRgba(c.qt)), c.ours & 0xFFFFFF);
    }
    EXPECT_EQ(ToQRgb(RGB(1, 2, 3), 0x80), 0x80010203u);
}

} // namespace
} // namespace lumora
