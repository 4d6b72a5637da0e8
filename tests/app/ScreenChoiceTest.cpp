/*
 * Checks how ScreenForWindow picks a screen index for a window rectangle. It takes the screen
 * holding the window's centre, else the nearest non-empty screen, else the primary index it is
 * given.
 */
#include "ScreenChoice.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(ScreenForWindow, CentreThenNearestThenPrimary) {
    // Two screens side by side, the right one lower and smaller.
    const std::vector<Rect> screens = {{0, 0, 1280, 1024}, {1280, 200, 2304, 968}};
    struct Case {
        const char* what;
        Rect window;
        std::size_t expected;
    };
    // Rectangles are edge coordinates: {1250, 300, 1350, 330} has its centre at x 1300, right of
    // 1280, so it goes to screen 1.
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

// Screen 0 has no area and is skipped even though it is the primary. A window at x 900, off both
// screens, still maps to screen 1.
TEST(ScreenForWindow, SkipsEmptyScreens) {
    const std::vector<Rect> screens = {{0, 0, 0, 0}, {0, 0, 800, 600}};
    EXPECT_EQ(ScreenForWindow(screens, {10, 10, 50, 50}, 0), 1u);
    EXPECT_EQ(ScreenForWindow(screens, {900, 10, 950, 50}, 0), 1u);
}

} // namespace
} // namespace lumora
