/*
 * Checks the placement helpers from ScreenChoice on fixed rectangles given as left, top, right,
 * bottom. ScreenForWindow returns a screen index. KeepOnScreen, CentredOn and Beside each return a
 * rectangle the size of the window. Table cases run in loops, and SCOPED_TRACE names the failing
 * case.
 */
#include "ScreenChoice.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// The last argument is the primary index. A window with no area gets the primary even though its
// centre lies on screen 0. The gap window's centre, (1950, 35), is 165 above screen 1 and 670
// right of screen 0, so screen 1 is nearest.
TEST(ScreenForWindow, CentreThenNearestThenPrimary) {
    // Two screens side by side, the right one lower and smaller.
    const std::vector<Rect> screens = {{0, 0, 1280, 1024}, {1280, 200, 2304, 968}};
    struct Case {
        const char* what;
        Rect window;
        std::size_t expected;
    };
    const Case cases[] = {
        {"inside the left screen", {100, 100, 200, 130}, 0},
        {"inside the right screen", {1500, 500, 1600, 530}, 1},
        {"straddling, centre on the right", {1250, 300, 1350, 330}, 1},
        {"straddling, centre on the left", {1200, 300, 1300, 330}, 0},
        {"in the gap above the right screen", {1900, 20, 2000, 50}, 1},
        {"far left, off every screen", {-900, 300, -800, 330}, 0},
        {"below the right screen", {2000, 1500, 2100, 1530}, 1},
        {"nothing placed yet", {0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenForWindow(screens, c.window, 1), c.expected);
    }
}

TEST(ScreenForWindow, NoScreensGivesThePrimary) {
    EXPECT_EQ(ScreenForWindow({}, {0, 0, 10, 10}, 0), 0u);
}

TEST(ScreenForWindow, SkipsEmptyScreens) {
    // The empty screen 0 is passed over both for a window inside screen 1 and when the nearest
    // screen is sought.
    const std::vector<Rect> screens = {{0, 0, 0, 0}, {0, 0, 800, 600}};
    EXPECT_EQ(ScreenForWindow(screens, {10, 10, 50, 50}, 0), 1u);
    EXPECT_EQ(ScreenForWindow(screens, {900, 10, 950, 50}, 0), 1u);
}

// Right and bottom are pulled in before left and top, so the last push wins. A 1000-wide window on
// an 800-wide screen gets left -100, then 100.
TEST(KeepOnScreen, PushesInFromRightAndBottomThenLeftAndTop) {
    const Rect screen{100, 50, 900, 650}; // 800 x 600 at 100,50
    struct Case {
        const char* what;
        Rect window;
        Rect expected;
    };
    const Case cases[] = {
        {"inside stays", {200, 100, 400, 200}, {200, 100, 400, 200}},
        {"past the right edge", {850, 100, 1050, 200}, {700, 100, 900, 200}},
        {"past the bottom edge", {200, 600, 400, 700}, {200, 550, 400, 650}},
        {"above and left", {-300, -20, -100, 80}, {100, 50, 300, 150}},
        {"far off the bottom right", {5000, 9000, 5200, 9100}, {700, 550, 900, 650}},
        // Larger than the screen: the top-left corner (the caption) stays on it.
        {"too wide and too tall", {0, 0, 1000, 700}, {100, 50, 1100, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepOnScreen(c.window, screen), c.expected);
    }
    EXPECT_EQ(KeepOnScreen({5000, 5000, 5100, 5100}, {}), (Rect{5000, 5000, 5100, 5100}));
}

TEST(CentredOn, TheWindowsSizeInTheMiddleOfTheScreen) {
    // Across, (1280 - 538) / 2 = 371; down, (1024 - 311) / 2 = 356.5 lands on 356.
    EXPECT_EQ(CentredOn({0, 0, 538, 311}, {1280, 0, 2560, 1024}),
              (Rect{1280 + 371, 356, 1280 + 371 + 538, 356 + 311}));
    // Larger than the screen: its top-left corner on the screen's.
    EXPECT_EQ(CentredOn({0, 0, 900, 700}, {0, 0, 800, 600}), (Rect{0, 0, 900, 700}));
}

// With a gap of 8, the right-hand place starts at 840 + 8 = 848, and the left-hand one ends at 900
// - 8 = 892. Below starts at 400 + 8, and above ends at 700 - 8. With no room, 1288 is pulled back
// to 1280 - 250 = 1030.
TEST(Beside, RightThenLeftThenBelowThenAbove) {
    const Rect screen{0, 0, 1280, 1024};
    const Rect legend{0, 0, 250, 150};
    struct Case {
        const char* what;
        Rect anchor;
        Rect expected;
    };
    const Case cases[] = {
        {"room on the right", {300, 200, 840, 510}, {848, 200, 1098, 350}},
        {"right edge near: on the left", {900, 200, 1270, 510}, {642, 200, 892, 350}},
        {"as wide as the screen: below", {0, 100, 1280, 400}, {0, 408, 250, 558}},
        {"wide and at the bottom: above", {0, 700, 1280, 1000}, {0, 542, 250, 692}},
        {"no room anywhere: the right-hand place kept on the screen",
         {0, 0, 1280, 1024},
         {1030, 0, 1280, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Beside(legend, c.anchor, screen, 8), c.expected);
    }
}

} // namespace
} // namespace lumora
