/*
 * Tests the geometry that places the clock window, where a Rect is {left, top, right, bottom}.
 * ChooseAnchorCorner picks the screen corner the window is tied to, and FitToClock sizes the
 * window around the clock's box while holding that corner and pushes it onto the screen.
 * MoveToScreen carries the window across a change of screen, and RestorePosition turns stored
 * coordinates into a start point. Several tests chain these calls the way a start or a screen
 * change would: restore or move first, then fit.
 */
#include "WindowGeometry.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

const Rect kScreen{0, 0, 1280, 1024};

TEST(ChooseAnchorCorner, PicksTheNearCornerOrTopLeft) {
    struct Case {
        const char* what;
        Rect window;
        AnchorCorner expected;
    };
    // A corner wins when the window's matching corner lies under 80 px from the screen's. In the
    // 79 px case the bottom-right sits at (1201, 1024), 79 px short of (1280, 1024). The tie cases
    // show that top corners beat bottom ones and that bottom-left beats bottom-right.
    const Case cases[] = {
        {"at top-left", {5, 5, 105, 35}, acTopLeft},
        {"near bottom-left", {20, 950, 120, 980}, acBottomLeft},
        {"near top-right", {1150, 30, 1250, 60}, acTopRight},
        {"near bottom-right", {1170, 970, 1270, 1000}, acBottomRight},
        {"centre of the screen", {600, 500, 700, 530}, acTopLeft},
        // 79 px away snaps, 80 px exactly does not.
        {"79 px from bottom-right", {1121, 994, 1201, 1024}, acBottomRight},
        {"80 px from bottom-right", {1100, 994, 1200, 1024}, acTopLeft},
        {"past the corner counts by distance too", {1200, 1000, 1300, 1030}, acBottomRight},
        // A window as tall as the screen, 10 px from the left: both left corners are 10 px away.
        {"tie between top-left and bottom-left", {10, 0, 110, 1024}, acTopLeft},
        {"tie between top-right and bottom-right", {1170, 0, 1270, 1024}, acTopRight},
        {"tie between bottom-left and bottom-right", {10, 100, 1270, 1024}, acBottomLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseAnchorCorner(c.window, kScreen), c.expected);
    }
}

TEST(ChooseAnchorCorner, UsesTheGivenScreensCorners) {
    const Rect second{1280, 0, 2560, 1024};
    EXPECT_EQ(ChooseAnchorCorner({2450, 980, 2550, 1010}, second), acBottomRight);
    EXPECT_EQ(ChooseAnchorCorner({1290, 10, 1390, 40}, second), acTopLeft);
    EXPECT_EQ(ChooseAnchorCorner({1290, 980, 1390, 1010}, second), acBottomLeft);
}

TEST(FitToClock, KeepsTheAnchoredCornerWhenTheClockGrows) {
    const Rect window{500, 400, 600, 430}; // 100 x 30
    const ClockBox grown{1, 150, 60};      // window becomes 152 x 62
    struct Case {
        AnchorCorner anchor;
        Rect expected;
    };
    // Only the anchored corner stays put. With bottom-right, the right and bottom stay at 600 and
    // 430, so left becomes 600 - 152 = 448 and top becomes 430 - 62 = 368.
    const Case cases[] = {
        {acTopLeft, {500, 400, 652, 462}},
        {acBottomLeft, {500, 368, 652, 430}},
        {acTopRight, {448, 400, 600, 462}},
        {acBottomRight, {448, 368, 600, 430}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        EXPECT_EQ(FitToClock(window, grown, c.anchor, kScreen), c.expected);
    }
}

TEST(FitToClock, ShrinkingKeepsTheBottomRightCorner) {
    // This undoes the growth above: the 98 x 28 clock gives a 100 x 30 window whose bottom-right
    // stays at (600, 430).
    const Rect fitted = FitToClock({448, 368, 600, 430}, {1, 98, 28}, acBottomRight, kScreen);
    EXPECT_EQ(fitted, (Rect{500, 400, 600, 430}));
}

TEST(FitToClock, PushesTheWindowOntoTheScreen) {
    const ClockBox clock{1, 98, 28}; // window 100 x 30
    struct Case {
        const char* what;
        Rect window;
        Rect screen;
        Rect expected;
    };
    // The size is kept and only the position moves. A window past the right or bottom edge ends
    // flush with it, at 1280 - 100 = 1180 and 1024 - 30 = 994. One left of or above the screen
    // moves to the screen's own left and top, which is 1280 and 0 on the second screen.
    const Case cases[] = {
        {"negative position becomes 0", {-50, -7, 50, 23}, kScreen, {0, 0, 100, 30}},
        {"partly off right and bottom", {1250, 1010, 1350, 1040}, kScreen, {1180, 994, 1280, 1024}},
        {"wholly off the screen", {5000, 9000, 5100, 9030}, kScreen, {1180, 994, 1280, 1024}},
        {"on a second screen", {1200, -40, 1300, -10}, {1280, 0, 2560, 1024}, {1280, 0, 1380, 30}},
        // Wider than the screen: the right edge stays on it and the left goes negative.
        {"wider than the screen", {0, 0, 100, 30}, {0, 0, 80, 20}, {-20, -10, 80, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitToClock(c.window, clock, acTopLeft, c.screen), c.expected);
    }
}

TEST(FitToClock, ResizesToTheClockFromItsLeftOffset) {
    // Width counts the clock's left offset and one pixel of frame; height two pixels of frame.
    const Rect fitted = FitToClock({10, 10, 20, 20}, {5, 40, 20}, acTopLeft, kScreen);
    // The width is 5 + 40 + 1 = 46 and the height is 20 + 2 = 22, both measured from the unchanged
    // top-left (10, 10).
    EXPECT_EQ(fitted, (Rect{10, 10, 56, 32}));
}

// The screen shrinks, or the window's monitor goes away and another is nearest: the anchored
// corner keeps its distance from the same corner of the new screen, and the fit pulls the
// window onto it.
TEST(MoveToScreen, TheAnchoredCornerKeepsItsDistanceFromTheScreensCorner) {
    const Rect big{0, 0, 1280, 1024};
    const Rect small{0, 0, 800, 600};
    const Rect right{1280, 0, 2560, 1024};
    const ClockBox clock{1, 60, 20}; // a 62 x 22 window
    struct Case {
        const char* what;
        Rect window;
        AnchorCorner anchor;
        Rect from, to;
        Rect expected;
    };
    // A bottom-right window 10 px from the right and 24 px from the bottom of the big screen stays
    // 10 and 24 px from those edges of the small one: right 790, bottom 576. A top-left window
    // keeps (1000, 700), and the fit then pulls it to 800 - 62 = 738 and 600 - 22 = 578.
    const Case cases[] = {
        {"bottom-right, shrinking",
         {1208, 978, 1270, 1000},
         acBottomRight,
         big,
         small,
         {728, 554, 790, 576}},
        {"bottom-left, shrinking", {5, 978, 67, 1000}, acBottomLeft, big, small, {5, 554, 67, 576}},
        {"top-right, shrinking", {1208, 3, 1270, 25}, acTopRight, big, small, {728, 3, 790, 25}},
        {"top-left, in the middle of a shrinking screen: pulled in",
         {1000, 700, 1062, 722},
         acTopLeft,
         big,
         small,
         {738, 578, 800, 600}},
        {"top-left, still on the screen: stays",
         {300, 200, 362, 222},
         acTopLeft,
         big,
         small,
         {300, 200, 362, 222}},
        {"bottom-right of a monitor that went away",
         {2488, 978, 2550, 1000},
         acBottomRight,
         right,
         big,
         {1208, 978, 1270, 1000}},
        {"top-left of a monitor that went away",
         {1300, 40, 1362, 62},
         acTopLeft,
         right,
         big,
         {20, 40, 82, 62}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect moved = MoveToScreen(c.window, c.anchor, c.from, c.to);
        EXPECT_EQ(FitToClock(moved, clock, c.anchor, c.to), c.expected);
    }
}

TEST(RestorePosition, FirstStartSitsInTheBottomRightCorner) {
    const Point p = RestorePosition(std::nullopt, std::nullopt, 100, 30, kScreen);
    // By default the window leaves 10 px to its right and 24 px below it, so a 100 x 30 window
    // starts at (1170, 970).
    EXPECT_EQ(p, (Point{1280 - 100 - 10, 1024 - 30 - 24}));
    const Rect window{p.x, p.y, p.x + 100, p.y + 30};
    // The first-start window is already on the screen: the fit leaves it alone.
    EXPECT_EQ(FitToClock(window, {1, 98, 28}, acTopLeft, kScreen), window);
}

TEST(RestorePosition, StoredValuesWinAndOffScreenOnesArePulledBack) {
    struct Case {
        const char* what;
        std::optional<int> left, top;
        Point restored;
        Rect shown;
    };
    // Stored values come back unchanged even when they are off the screen; only the fit moves
    // them. A missing top falls back to the default 1024 - 30 - 24 = 970, while the stored left is
    // kept.
    const Case cases[] = {
        {"stored on screen", 300, 200, {300, 200}, {300, 200, 400, 230}},
        {"stored left only", 300, std::nullopt, {300, 970}, {300, 970, 400, 1000}},
        {"stored negative", -400, -3, {-400, -3}, {0, 0, 100, 30}},
        {"stored far away", 40000, 30000, {40000, 30000}, {1180, 994, 1280, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Point p = RestorePosition(c.left, c.top, 100, 30, kScreen);
        EXPECT_EQ(p, c.restored);
        EXPECT_EQ(FitToClock({p.x, p.y, p.x + 100, p.y + 30}, {1, 98, 28}, acTopLeft, kScreen),
                  c.shown);
    }
}

TEST(RestorePosition, DefaultsFollowTheScreensOrigin) {
    // The defaults are measured from the given screen's right and bottom edges, so a screen
    // spanning x 1280..2560 and y 100..1124 gives (2450, 1070).
    EXPECT_EQ(RestorePosition(std::nullopt, std::nullopt, 100, 30, {1280, 100, 2560, 1124}),
              (Point{2560 - 110, 1124 - 54}));
}

} // namespace
} // namespace lumora
