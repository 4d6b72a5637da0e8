#include "TSidePanelScroll.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumora {
namespace {

constexpr int kPanel = 274;

// A list taller than the panel, anchored by a first move at `y`.
struct SidePanelScrollTallList : testing::Test {
    static constexpr int kList = 474; // 200 pixels hidden below at first
    TSidePanelScroll scroll;
    bool clicked = false;
    int top = 0;

    void SetUp() override { scroll.PointerLeftPanel(); }
    void Move(int y) { top = scroll.ProceedMouseMove(y, kPanel, kList, top, clicked); }
};

TEST(SidePanelScroll, ShortListNeverMovesAndKeepsState) {
    TSidePanelScroll scroll;
    bool clicked = true;
    for (int y : {1, 50, 120, 273, 5}) {
        EXPECT_EQ(scroll.ProceedMouseMove(y, kPanel, 234, 9, clicked), 9);
    }
    EXPECT_TRUE(clicked);
    EXPECT_EQ(scroll.LastY, 0);
    EXPECT_EQ(scroll.DeadZoneCentre, 0);
}

TEST_F(SidePanelScrollTallList, EdgesOfThePanelAreIgnored) {
    Move(100);
    const TSidePanelScroll before = scroll;
    Move(0);
    Move(kPanel);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(scroll.LastY, before.LastY);
    EXPECT_EQ(scroll.DownAnchor, before.DownAnchor);
}

TEST_F(SidePanelScrollTallList, FirstMoveAnchorsThenDownwardBringsBottomToPointer) {
    Move(100);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(scroll.DownAnchor, 100);
    EXPECT_EQ(scroll.UpAnchor, 100);
    EXPECT_EQ(scroll.HiddenBelow, 200);
    EXPECT_EQ(scroll.HiddenAbove, 0);

    // Half way from the anchor to the bottom: half of what is hidden below scrolls in.
    Move(187);
    EXPECT_EQ(top, -100);
    EXPECT_EQ(scroll.TopAtDown, -100);
    EXPECT_EQ(scroll.HiddenAbove, 100);
    EXPECT_EQ(scroll.DeadZoneCentre, -100);

    Move(273); // one pixel above the bottom: (200 / 174) * 173 = 198.85, truncated
    EXPECT_EQ(top, -198);
    EXPECT_EQ(top + kList, kPanel + 2);
}

TEST_F(SidePanelScrollTallList, UpwardBringsTopBackBeforeThePointer) {
    Move(100);
    Move(273);
    ASSERT_EQ(top, -198);
    // ((198 + 32) / 273) * (273 - 140) = 112.05 -> 112, plus -198
    Move(140);
    EXPECT_EQ(top, -86);
    EXPECT_EQ(scroll.TopAtUp, -86);
    EXPECT_EQ(scroll.UpAnchor, 140);
    EXPECT_EQ(scroll.HiddenBelow, kList - 86 - kPanel);
    // The lead of 32 pixels brings the top home before the pointer arrives; never past it.
    Move(30);
    EXPECT_EQ(top, 0);
    Move(20);
    EXPECT_EQ(top, 0);
}

TEST_F(SidePanelScrollTallList, TopSnapsHomeWithinEightPixels) {
    Move(200);
    Move(270);
    ASSERT_LT(top, 0);
    Move(7);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(scroll.HiddenBelow, kList - kPanel);
}

TEST_F(SidePanelScrollTallList, ClickHoldsListUntilPointerLeavesDeadZone) {
    Move(100);
    Move(200);
    const int afterScroll = top;
    ASSERT_LT(afterScroll, 0);

    clicked = true;
    Move(150); // sets the dead-zone centre only
    EXPECT_FALSE(clicked);
    EXPECT_EQ(scroll.DeadZoneCentre, 150);
    EXPECT_EQ(top, afterScroll);

    for (int y : {160, 174, 126, 140}) { // inside 150 +- 24: re-anchor, no scroll
        SCOPED_TRACE(y);
        Move(y);
        EXPECT_EQ(top, afterScroll);
        EXPECT_EQ(scroll.DownAnchor, y);
        EXPECT_EQ(scroll.UpAnchor, y);
    }
    Move(175); // 25 away: scrolling resumes and the dead zone is gone
    EXPECT_EQ(scroll.DeadZoneCentre, -100);
    EXPECT_LT(top, afterScroll);
}

TEST_F(SidePanelScrollTallList, LeavingThePanelReanchors) {
    Move(100);
    Move(200);
    const int t = top;
    scroll.PointerLeftPanel();
    Move(250); // a fresh anchor, no jump
    EXPECT_EQ(top, t);
    EXPECT_EQ(scroll.DownAnchor, 250);
    EXPECT_EQ(scroll.TopAtDown, t);
}

TEST(SidePanelScroll, DegenerateAnchorsStayDefined) {
    // The state at program start has zero anchors; moves far outside the panel arrive while a
    // button is held. None of this may divide by zero or overflow.
    constexpr int kBig = std::numeric_limits<int>::max();
    TSidePanelScroll scroll;
    bool clicked = false;
    int top = 0;
    for (int y : {-5, 50, 20, kBig, -kBig, 30, 100000, 9}) {
        SCOPED_TRACE(y);
        top = scroll.ProceedMouseMove(y, kPanel, 100000, top, clicked);
        EXPECT_LE(top, 0);
    }
}

} // namespace
} // namespace lumora
