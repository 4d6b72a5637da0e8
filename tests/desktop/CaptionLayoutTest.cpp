/*
 * Checks the geometry of a drawn window caption and the pixels of its buttons. CaptionRect places
 * the caption strip inside the frame for each border style. LayoutCaption splits that strip into
 * an icon, a row of buttons laid from right to left with Close first, and the remaining text area;
 * it greys buttons that the border icons do not enable. CaptionButtonPainter then draws one
 * laid-out button into a bitmap using the system colours. Default TCaptionMetrics are used
 * throughout, so the expected numbers follow from those defaults.
 */
#include "CaptionLayout.h"
#include "CaptionButtonPainter.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using K = TCaptionButtonKind;

TEST(CaptionRect, InsideTheFrameOneRowShortOfTheCaptionHeight) {
    const TCaptionMetrics m;
    // A single-bordered 400 x 300 window gives a 3-pixel inset on three sides. The bottom edge,
    // 21, leaves 18 rows, and the sizeable style insets by 4 instead.
    EXPECT_EQ(CaptionRect(bsSingle, 400, 300, m), (Rect{3, 3, 397, 21}));
    EXPECT_EQ(CaptionRect(bsDialog, 400, 300, m), (Rect{3, 3, 397, 21}));
    EXPECT_EQ(CaptionRect(bsSizeable, 400, 300, m), (Rect{4, 4, 396, 22}));
    // Tool windows keep the same inset but get a shorter strip: 17 - 3 gives 14 rows.
    EXPECT_EQ(CaptionRect(bsToolWindow, 400, 300, m), (Rect{3, 3, 397, 17}));
    EXPECT_EQ(CaptionRect(bsSizeToolWin, 400, 300, m), (Rect{4, 4, 396, 18}));
    EXPECT_EQ(CaptionRect(bsNone, 400, 300, m), Rect{});
    // A window only 10 pixels high cannot hold the strip, so the rectangle comes back empty rather
    // than negative.
    EXPECT_EQ(CaptionRect(bsSingle, 400, 10, m), Rect{}); // no room for a caption
}

TEST(LayoutCaption, OptionsWindowShowsIconAndOnlyTheCloseButton) {
    const TCaptionMetrics m;
    // 532 x 18 caption of a bsSingle window with the system menu only.
    const TCaptionLayout l = LayoutCaption(532, 18, bsSingle, biSystemMenu, wsNormal, m);
    EXPECT_TRUE(l.hasIcon);
    EXPECT_EQ(l.icon, (Rect{2, 1, 18, 17}));
    // ASSERT stops the test here, so buttons[0] is never read from an empty vector.
    ASSERT_EQ(l.buttons.size(), 1u);
    // w = 14 (16 - 2, same parity as 18); B = right 530 - 16 .. 530, rows 2..16.
    EXPECT_EQ(l.buttons[0], (TCaptionButton{K::Close, {514, 2, 530, 16}, false}));
    // Text: after the icon (1 + 16 + 1) and 2 more; right: 532 - 18 - 3.
    EXPECT_EQ(l.text, (Rect{20, 0, 511, 18}));
}

// Every case uses a 300 x 18 caption, and buttons are listed from right to left. The text area's
// right edge is 300, minus 18 for the Close slot, minus 16 for each further button, minus a
// 3-pixel gap. For example, the full set gives 300 - 18 - 16 - 16 - 3 = 247.
TEST(LayoutCaption, ButtonsPerStyleAndIcons) {
    const TCaptionMetrics m;
    struct Case {
        const char* what;
        TFormBorderStyle style;
        TBorderIcons icons;
        TWindowState state;
        bool icon;
        std::vector<std::pair<K, bool>> buttons; // kind, greyed
        int textRight;
    } const cases[] = {
        {"full set",
         bsSizeable,
         biSystemMenu | biMinimize | biMaximize,
         wsNormal,
         true,
         {{K::Close, false}, {K::Maximize, false}, {K::Minimize, false}},
         300 - 18 - 16 - 16 - 3},
        {"maximised",
         bsSizeable,
         biSystemMenu | biMinimize | biMaximize,
         wsMaximized,
         true,
         {{K::Close, false}, {K::Restore, false}, {K::Minimize, false}},
         300 - 18 - 16 - 16 - 3},
        {"minimise only greys maximise",
         bsSingle,
         biSystemMenu | biMinimize,
         wsNormal,
         true,
         {{K::Close, false}, {K::Maximize, true}, {K::Minimize, false}},
         300 - 18 - 16 - 16 - 3},
        {"dialog: close and help, no icon",
         bsDialog,
         biSystemMenu | biMinimize | biMaximize | biHelp,
         wsNormal,
         false,
         {{K::Close, false}, {K::Help, false}},
         300 - 18 - 16 - 3},
        {"help beside min/max is not shown",
         bsSingle,
         biSystemMenu | biMaximize | biHelp,
         wsNormal,
         true,
         {{K::Close, false}, {K::Maximize, false}, {K::Minimize, true}},
         300 - 18 - 16 - 16 - 3},
        {"help without min/max",
         bsSingle,
         biSystemMenu | biHelp,
         wsNormal,
         true,
         {{K::Close, false}, {K::Help, false}},
         300 - 18 - 16 - 3},
        {"no system menu: no icon, no close",
         bsSingle,
         biMinimize,
         wsNormal,
         false,
         {{K::Maximize, true}, {K::Minimize, false}},
         300 - 16 - 16 - 3},
        {"tool window: small close alone",
         bsToolWindow,
         biSystemMenu | biMinimize,
         wsNormal,
         false,
         {{K::Close, false}},
         300 - 2 - 11 - 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TCaptionLayout l = LayoutCaption(300, 18, c.style, c.icons, c.state, m);
        EXPECT_EQ(l.hasIcon, c.icon);
        // ASSERT keeps the index loop below from reading past the end of a layout with fewer
        // buttons.
        ASSERT_EQ(l.buttons.size(), c.buttons.size());
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            EXPECT_EQ(l.buttons[i].kind, c.buttons[i].first) << i;
            EXPECT_EQ(l.buttons[i].inactive, c.buttons[i].second) << i;
        }
        EXPECT_EQ(l.text.right, c.textRight);
        // With an icon, the text starts at 20: a 1-pixel margin, a 16-pixel icon, 1 more pixel and
        // a 2-pixel gap. Without an icon, it starts at the 3-pixel margin.
        EXPECT_EQ(l.text.left, c.icon ? 20 : 3);
        // Buttons never overlap and keep to the right of the text.
        for (std::size_t i = 0; i + 1 < l.buttons.size(); ++i)
            EXPECT_LE(l.buttons[i + 1].rect.right, l.buttons[i].rect.left) << i;
        if (!l.buttons.empty()) {
            EXPECT_LE(l.text.right, l.buttons.back().rect.left);
        }
    }
}

TEST(LayoutCaption, ButtonWidthFollowsCaptionHeightParity) {
    const TCaptionMetrics m;
    // Height 17 is odd, 14 is even: the button becomes 15 + 2 wide.
    const TCaptionLayout l = LayoutCaption(200, 17, bsSingle, biSystemMenu, wsNormal, m);
    ASSERT_EQ(l.buttons.size(), 1u);
    // The right edge is 200 - 2 = 198, the width is 17 and the rows run from 2 to 15 = 17 - 2. So
    // an odd height gives an odd button width.
    EXPECT_EQ(l.buttons[0].rect, (Rect{198 - 17, 2, 198, 15}));
    // A caption too narrow for its parts leaves an empty text area, never an inverted one.
    const TCaptionLayout tiny = LayoutCaption(20, 18, bsSingle, biSystemMenu, wsNormal, m);
    // Width() is allowed to be 0 here, but never negative.
    EXPECT_GE(tiny.text.Width(), 0);
}

TEST(CaptionButtonPainter, CloseButtonBevelFaceAndCross) {
    TSystemColors sys;
    sys.buttonFace = RGB(192, 192, 192);
    sys.buttonLight = RGB(223, 223, 223);
    sys.buttonHighlight = RGB(255, 255, 255);
    sys.buttonShadow = RGB(128, 128, 128);
    sys.buttonDarkShadow = RGB(0, 0, 0);
    sys.buttonText = RGB(1, 2, 3);
    const CaptionButtonPainter painter(sys);
    // The background colour (9, 9, 9) marks pixels the painter must leave untouched.
    Bitmap b(20, 18, RGB(9, 9, 9));
    const TCaptionButton close{K::Close, {2, 2, 18, 16}, false};
    // The third argument is the pressed state. The button's own flag marks it as greyed.
    painter.Draw(b, close, false);
    EXPECT_EQ(b.Pixel(1, 1), RGB(9, 9, 9));           // outside stays
    EXPECT_EQ(b.Pixel(2, 2), sys.buttonLight);        // outer top-left
    EXPECT_EQ(b.Pixel(17, 15), sys.buttonDarkShadow); // outer bottom-right
    EXPECT_EQ(b.Pixel(3, 3), sys.buttonHighlight);    // inner top-left
    EXPECT_EQ(b.Pixel(16, 14), sys.buttonShadow);     // inner bottom-right
    EXPECT_EQ(b.Pixel(4, 4), sys.buttonFace);         // face corner
    // Face 12 x 10 from (4,4); symbol area 8 x 8 at (6,5); the cross spans rows 6 to 10.
    EXPECT_EQ(b.Pixel(7, 6), sys.buttonText);
    EXPECT_EQ(b.Pixel(10, 9), sys.buttonText);
    EXPECT_EQ(b.Pixel(7, 10), sys.buttonText);
    EXPECT_EQ(b.Pixel(12, 6), sys.buttonText);
    EXPECT_EQ(b.Pixel(10, 6), sys.buttonFace); // between the arms

    // Pressed: bevel inverted and the cross one pixel down and right.
    Bitmap p(20, 18, RGB(9, 9, 9));
    painter.Draw(p, close, true);
    EXPECT_EQ(p.Pixel(2, 2), sys.buttonDarkShadow);
    EXPECT_EQ(p.Pixel(17, 15), sys.buttonHighlight);
    // (8, 7) is the arm pixel (7, 6) moved one pixel right and one down.
    EXPECT_EQ(p.Pixel(8, 7), sys.buttonText);
    // The unpressed position of that arm now shows face colour.
    EXPECT_EQ(p.Pixel(7, 6), sys.buttonFace);

    // Greyed: shadow-coloured symbol with a highlight copy below right; no button text colour.
    Bitmap g(20, 18, RGB(9, 9, 9));
    // The last field set to true draws the button greyed, not pressed.
    painter.Draw(g, {K::Maximize, {2, 2, 18, 16}, true}, false);
    EXPECT_EQ(g.Pixel(6, 5), sys.buttonShadow);
    EXPECT_EQ(g.Pixel(13, 12), sys.buttonHighlight);
    // The whole bitmap is scanned, so no stray pixel of the button text colour is left anywhere.
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_NE(g.Pixel(x, y), sys.buttonText) << x << "," << y;
}

} // namespace
} // namespace lumora
