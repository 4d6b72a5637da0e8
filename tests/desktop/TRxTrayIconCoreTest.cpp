/*
 * Checks TRxTrayIconCore, which shows an icon through FakeNotifyArea and routes the area's mouse
 * notices to click handlers or a popup menu. It also animates the icon with frame steps that a
 * thread posts as tasks to FakeTrayHost. Add, modify and delete records reach the area when the
 * core is active and has an icon with a picture, and calls that would change nothing are skipped.
 * Notices come back through WindowProc of WindowHandle() with TrayCallbackMessage. The fakes
 * record calls, cursor position, menu use and handler errors for the tests to inspect.
 */
#include "TRxTrayIconCore.h"

#include "TrayFakes.h"
#include "TrayTip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora {
namespace {

using namespace std::chrono_literals;
using Msg = NotifyMessage;

// An 8 x 8 opaque icon whose colour lets the fake area report, as iconColour, which picture was
// sent.
TIcon Solid(Color c) {
    TIcon icon;
    icon.SetImage({Bitmap(8, 8, c), std::vector<std::uint8_t>(64, 255)});
    return icon;
}

class TrayCoreTest : public ::testing::Test {
protected:
    TrayCoreTest() {
        // Each OnClick call is recorded with its button and position, and each OnDblClick is
        // counted.
        tray->SetOnClick([this](TrayMouseButton b, ScreenPoint p) { clicks.push_back({b, p}); });
        tray->SetOnDblClick([this] { ++dblClicks; });
        // Each item is a name and a flag; the double-click test shows the flag marks a default
        // item, so "settings" is the first default here.
        menu.items = {{"options", false}, {"settings", true}, {"exit", true}};
    }
    // The icon shown with colour 1 and the hint "hint", calls so far forgotten.
    void Show() {
        // The hint is set before the icon so that the add carries the tip in one call, without the
        // extra modify an empty hint brings.
        tray->SetHint("hint");
        tray->SetIcon(Solid(1));
        ASSERT_TRUE(tray->Added());
        area.TakeCalls();
    }
    std::vector<Msg> Messages() {
        std::vector<Msg> out;
        for (const auto& c : area.TakeCalls()) {
            out.push_back(c.message);
        }
        return out;
    }

    FakeNotifyArea area;
    FakeTrayHost host;
    FakeMenu menu;
    // Declared after area and host, so it is destroyed before them and its removal call reaches a
    // live fake. The unique_ptr lets tests destroy it early.
    std::unique_ptr<TRxTrayIconCore> tray = std::make_unique<TRxTrayIconCore>(area, host);
    std::vector<std::pair<TrayMouseButton, ScreenPoint>> clicks;
    int dblClicks = 0;
};

TEST_F(TrayCoreTest, NothingReachesTheAreaWithoutAnIcon) {
    EXPECT_TRUE(tray->Active());
    // The defaults are active, an interval of 150, no frame shown (-1), not animated and no menu.
    EXPECT_EQ(tray->Interval(), 150);
    EXPECT_EQ(tray->FrameIndex(), -1);
    EXPECT_FALSE(tray->Animated());
    EXPECT_EQ(tray->PopupMenu(), nullptr);
    // Loaded, a hint and an active toggle send nothing while there is no icon.
    tray->Loaded();
    tray->SetHint("a");
    tray->SetActive(false);
    tray->SetActive(true);
    EXPECT_TRUE(area.calls.empty());
    EXPECT_FALSE(tray->Added());

    // Giving an icon while active adds it at once, with a record that routes notices back.
    tray->SetIcon(Solid(5));
    const auto calls = area.TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, Msg::nimAdd);
    const NotifyIconData& r = calls[0].record;
    EXPECT_EQ(r.cbSize, 88u);
    EXPECT_EQ(r.uID, 0u);
    // The three flags combine to 7, which the next line pins down as a number.
    EXPECT_EQ(r.uFlags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    EXPECT_EQ(r.uFlags, 7u);
    EXPECT_EQ(r.uCallbackMessage, 0xB040u);
    EXPECT_EQ(r.hWnd, tray->WindowHandle());
    // The record points at the core's own icon, which holds a copy of the one passed in.
    EXPECT_EQ(r.hIcon, &tray->Icon());
    EXPECT_EQ(r.szTip, "a");
    EXPECT_EQ(calls[0].iconColour, 5);
    EXPECT_TRUE(tray->Added());
}

TEST_F(TrayCoreTest, AnEmptyHintAddIsFollowedByOneModifyOfTheSameRecord) {
    tray->SetIcon(Solid(1));
    const auto calls = area.TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].message, Msg::nimAdd);
    EXPECT_EQ(calls[1].message, Msg::nimModify);
    // The modify repeats the add's record unchanged, with its empty tip.
    EXPECT_EQ(calls[1].record, calls[0].record);
    EXPECT_EQ(calls[1].record.szTip, "");
}

TEST(TrayTip, ShortHintIsTheTextBeforeTheBarCutTo63Characters) {
    // Each "д" is two bytes in UTF-8, so 70 of them make 140 bytes; the expected 126-byte tip is
    // 63 characters, so the cut counts characters and never splits one.
    const std::string seventy(70, 'x');
    std::string cyrillic;
    for (int i = 0; i < 70; ++i) {
        cyrillic += "д"; // two bytes each
    }
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"word|more text", "word"},
        {"|after", ""},
        {"a|b|c", "a"},
        {seventy, std::string(63, 'x')},
        {std::string(63, 'y'), std::string(63, 'y')},
        {cyrillic, cyrillic.substr(0, 126)},
        {"понедельник, 7 декабря 2026 года", "понедельник, 7 декабря 2026 года"},
    };
    for (const auto& [hint, tip] : cases) {
        SCOPED_TRACE(hint);
        EXPECT_EQ(ShortHint(hint), tip);
    }
}

TEST_F(TrayCoreTest, HintChangesModifyTheTipAndRepeatsCostNothing) {
    Show();
    // Repeating the hint sends nothing, while a new one with 70 "z" before the bar is cut to 63
    // characters and sent as one modify.
    tray->SetHint("hint");
    EXPECT_TRUE(area.calls.empty());
    tray->SetHint(std::string(70, 'z') + "|long");
    const auto calls = area.TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, Msg::nimModify);
    EXPECT_EQ(calls[0].record.szTip, std::string(63, 'z'));
    tray->SetIcon(Solid(1)); // the same picture again
    EXPECT_TRUE(area.calls.empty());
}

TEST_F(TrayCoreTest, ActiveSwitchesRemoveAndAddFromScratch) {
    Show();
    // Activating an icon that is already active sends nothing, and deactivating removes it at
    // once.
    tray->SetActive(true);
    EXPECT_TRUE(area.calls.empty());
    tray->SetActive(false);
    EXPECT_EQ(Messages(), (std::vector<Msg>{Msg::nimDelete}));
    EXPECT_FALSE(tray->Added());
    tray->SetHint("other"); // while inactive: remembered, not shown
    EXPECT_TRUE(area.calls.empty());
    // Reactivating sends a fresh add rather than a modify, carrying the hint set while inactive.
    tray->SetActive(true);
    const auto calls = area.TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, Msg::nimAdd);
    EXPECT_EQ(calls[0].record.szTip, "other");
}

TEST_F(TrayCoreTest, AFailedAddIsRetriedByTheNextRefresh) {
    // The fake refuses adds, so Added stays false and the next refresh sends nimAdd again instead
    // of nimModify.
    area.acceptAdd = false;
    tray->SetHint("h");
    tray->SetIcon(Solid(1));
    EXPECT_EQ(Messages(), (std::vector<Msg>{Msg::nimAdd}));
    EXPECT_FALSE(tray->Added());
    area.acceptAdd = true;
    tray->SetHint("h2");
    EXPECT_EQ(Messages(), (std::vector<Msg>{Msg::nimAdd}));
    EXPECT_TRUE(tray->Added());
}

TEST_F(TrayCoreTest, AnEmptiedIconIsRemovedAndANewOneAddedAgain) {
    Show();
    // Clearing the shown icon in place removes it from the area, and a later Assign of a picture
    // adds it again.
    tray->Icon().Clear();
    EXPECT_EQ(Messages(), (std::vector<Msg>{Msg::nimDelete}));
    EXPECT_FALSE(tray->Added());
    tray->Icon().Assign(Solid(2));
    const auto calls = area.TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, Msg::nimAdd);
    EXPECT_EQ(calls[0].iconColour, 2);
}

TEST_F(TrayCoreTest, LeftAndRightButtonsReachOnClickWithTheCursorPosition) {
    Show();
    // The click position comes from the host's cursor, not from the notice.
    host.cursor = {1250, 9};
    area.Send(WM_LBUTTONUP);
    // No menu, or one that does not pop up by itself: the right button reaches OnClick too.
    area.Send(WM_RBUTTONUP);
    tray->SetPopupMenu(&menu);
    menu.autoPopup = false;
    area.Send(WM_RBUTTONUP);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0].first, TrayMouseButton::mbLeft);
    EXPECT_EQ(clicks[1].first, TrayMouseButton::mbRight);
    EXPECT_EQ(clicks[2].first, TrayMouseButton::mbRight);
    for (const auto& click : clicks) {
        EXPECT_EQ(click.second, (ScreenPoint{1250, 9}));
    }
    // With autoPopup off, the menu never opened.
    EXPECT_TRUE(menu.popups.empty());
}

TEST_F(TrayCoreTest, RightButtonOpensTheMenuAtTheCursorInsteadOfOnClick) {
    Show();
    tray->SetPopupMenu(&menu);
    host.cursor = {700, 3};
    // The menu opens at the cursor, host.cancelModes goes up by one, and OnClick is not called.
    area.Send(WM_RBUTTONUP);
    EXPECT_EQ(menu.popups, (std::vector<ScreenPoint>{{700, 3}}));
    EXPECT_EQ(host.cancelModes, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(TrayCoreTest, DoubleClickRunsTheFirstDefaultItemElseOnDblClick) {
    Show();
    tray->SetPopupMenu(&menu);
    // The notices of a double click: up, double click, up.
    area.Send(WM_LBUTTONUP);
    area.Send(WM_LBUTTONDBLCLK);
    area.Send(WM_LBUTTONUP);
    EXPECT_EQ(menu.clicked, (std::vector<std::string>{"settings"}));
    EXPECT_EQ(dblClicks, 0);
    EXPECT_EQ(clicks.size(), 2u);

    // A menu with no default item, an empty menu and no menu at all each fall back to OnDblClick,
    // giving 3 calls and no further clicked items.
    menu.items = {{"a", false}, {"b", false}};
    area.Send(WM_LBUTTONDBLCLK);
    menu.items.clear();
    area.Send(WM_LBUTTONDBLCLK);
    tray->SetPopupMenu(nullptr);
    area.Send(WM_LBUTTONDBLCLK);
    EXPECT_EQ(dblClicks, 3);
    EXPECT_EQ(menu.clicked.size(), 1u);
}

TEST_F(TrayCoreTest, OtherNoticesAndMessagesAreIgnored) {
    Show();
    tray->SetPopupMenu(&menu);
    // These notices and the middle button's all return 0 and do nothing.
    for (std::intptr_t notice : {std::intptr_t{0x200}, std::intptr_t{0x201}, std::intptr_t{0x204},
                                 std::intptr_t{0x206}, std::intptr_t{0x207}, WM_MBUTTONUP}) {
        EXPECT_EQ(area.Send(notice), 0);
    }
    // A window message other than the callback one is ignored, even when it carries a button
    // notice.
    EXPECT_EQ(tray->WindowHandle()->WindowProc(0x401, 0, WM_LBUTTONUP), 0);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(menu.popups.empty());
    EXPECT_TRUE(menu.clicked.empty());
    EXPECT_EQ(dblClicks, 0);
}

TEST_F(TrayCoreTest, HandlerExceptionsGoToTheHostAndTheIconKeepsWorking) {
    Show();
    tray->SetOnClick(
        [](TrayMouseButton, ScreenPoint) { throw std::runtime_error("click failed"); });
    tray->SetPopupMenu(&menu);
    menu.throwOnClick = true;
    area.Send(WM_LBUTTONUP);
    area.Send(WM_LBUTTONDBLCLK);
    // Both exceptions reach the host in order, and the later right click still opens the menu.
    EXPECT_EQ(host.errors, (std::vector<std::string>{"click failed", "item failed"}));
    area.Send(WM_RBUTTONUP);
    EXPECT_EQ(menu.popups.size(), 1u);
}

TEST_F(TrayCoreTest, ANoticeReachingAnInactiveIconOpensNoMenuAndRunsNoItem) {
    Show();
    tray->SetPopupMenu(&menu);
    tray->SetActive(false);
    host.cursor = {5, 6};
    // Notices already on their way when the icon was switched off.
    TrayMessageWindow* window = tray->WindowHandle();
    // While inactive, the right button goes to OnClick instead of the menu, and the double click
    // goes to OnDblClick instead of a menu item.
    window->WindowProc(TrayCallbackMessage, 0, WM_RBUTTONUP);
    window->WindowProc(TrayCallbackMessage, 0, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(menu.popups.empty());
    EXPECT_TRUE(menu.clicked.empty());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, TrayMouseButton::mbRight);
    EXPECT_EQ(clicks[0].second, (ScreenPoint{5, 6}));
    EXPECT_EQ(dblClicks, 1);
}

TEST_F(TrayCoreTest, ADestroyedMenuIsForgotten) {
    tray->SetPopupMenu(&menu);
    FakeMenu other;
    // Only the destruction of the menu the core holds clears it.
    tray->MenuDestroyed(&other);
    EXPECT_EQ(tray->PopupMenu(), &menu);
    tray->MenuDestroyed(&menu);
    EXPECT_EQ(tray->PopupMenu(), nullptr);
}

TEST_F(TrayCoreTest, DestructionRemovesTheIcon) {
    Show();
    // Destroying the core removes the shown icon.
    tray.reset();
    EXPECT_EQ(Messages(), (std::vector<Msg>{Msg::nimDelete}));
}

class TrayAnimationTest : public TrayCoreTest {
protected:
    // Adds three frames of colours 10, 11 and 12 through Icons(), then drops any calls their
    // addition caused.
    void AddFrames() {
        for (Color c : {10, 11, 12}) {
            const TIcon frame = Solid(c);
            tray->Icons().Add(&frame);
        }
        area.TakeCalls();
    }
};

TEST_F(TrayAnimationTest, AnimationNeedsFrames) {
    Show();
    EXPECT_EQ(tray->FrameIndex(), -1);
    // Without frames, SetAnimated(true) is refused and nothing is sent.
    tray->SetAnimated(true);
    EXPECT_FALSE(tray->Animated());
    EXPECT_TRUE(area.calls.empty());
}

TEST_F(TrayAnimationTest, FramesCycleAndClearingThemShowsTheIconAgain) {
    Show();
    AddFrames();
    tray->SetInterval(60000); // the thread stays out of the way; frames are stepped by hand
    tray->SetAnimated(true);
    ASSERT_TRUE(tray->Animated());
    // Turning animation on shows frame 0 at once; four steps then show 11 and 12, then wrap to 10
    // and 11.
    EXPECT_EQ(tray->FrameIndex(), 0);
    std::vector<Color> shown;
    for (const auto& c : area.TakeCalls()) {
        shown.push_back(c.iconColour);
    }
    for (int i = 0; i < 4; ++i) {
        tray->AdvanceFrame();
        const auto calls = area.TakeCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].message, Msg::nimModify);
        shown.push_back(calls[0].iconColour);
    }
    EXPECT_EQ(shown, (std::vector<Color>{10, 11, 12, 10, 11}));

    // Emptying the frames ends the animation and sends the main icon, colour 1, back in one call.
    tray->Icons().Clear();
    EXPECT_FALSE(tray->Animated());
    EXPECT_EQ(tray->FrameIndex(), 0);
    const auto calls = area.TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].iconColour, 1);
    tray->AdvanceFrame(); // no longer animated: nothing
    EXPECT_TRUE(area.calls.empty());
}

TEST_F(TrayAnimationTest, AnEmptyFrameRemovesTheIconUntilAFrameWithAPicture) {
    Show();
    AddFrames();
    tray->SetInterval(60000);
    // Insert with nullptr stores an empty icon at index 1, so the frames become 10, empty, 11, 12.
    tray->Icons().Insert(1, nullptr);
    tray->SetAnimated(true);
    area.TakeCalls();
    tray->AdvanceFrame(); // frame 1 is empty
    EXPECT_EQ(Messages(), (std::vector<Msg>{Msg::nimDelete}));
    tray->AdvanceFrame(); // nothing shown, so nothing to modify: the icon is added again
    EXPECT_EQ(Messages(), (std::vector<Msg>{Msg::nimAdd}));
    EXPECT_EQ(tray->FrameIndex(), 2);
}

TEST_F(TrayAnimationTest, TheThreadPostsFrameStepsOnlyWhileTheIconIsShown) {
    Show();
    AddFrames();
    tray->SetInterval(5);
    // A short interval makes the thread post a step soon; the step runs only when the test runs
    // the host's tasks.
    tray->SetAnimated(true);
    ASSERT_TRUE(host.WaitForTask(5s));
    host.RunTasks();
    EXPECT_EQ(tray->FrameIndex(), 1);

    tray->SetActive(false);
    host.RunTasks(); // a step posted before the pause finds nothing to show
    // A tick that was under way at the pause may still post one step; then the thread is quiet.
    if (host.WaitForTask(200ms)) {
        host.RunTasks();
    }
    EXPECT_FALSE(host.WaitForTask(200ms)) << "the paused thread still posts";
    // While inactive, the icon stays off the area.
    EXPECT_FALSE(tray->Added());

    // Reactivating lets the thread run again, and running its step adds the icon back.
    tray->SetActive(true);
    ASSERT_TRUE(host.WaitForTask(5s));
    host.RunTasks();
    EXPECT_TRUE(tray->Added());
}

TEST_F(TrayAnimationTest, TheThreadStartsPausedWhileTheIconIsAbsentAndTakesIntervalChanges) {
    // The icon is inactive from the start, so animation is switched on while nothing is shown.
    tray->SetActive(false);
    tray->SetIcon(Solid(1));
    AddFrames();
    tray->SetInterval(5);
    tray->SetAnimated(true);
    ASSERT_TRUE(tray->Animated());
    EXPECT_TRUE(area.calls.empty());
    EXPECT_FALSE(host.WaitForTask(200ms)) << "the thread runs although the icon is absent";

    // A long interval given to the running animation holds the next step back.
    tray->SetInterval(60000);
    tray->SetActive(true); // adds the icon and lets the thread run
    EXPECT_TRUE(tray->Added());
    EXPECT_FALSE(host.WaitForTask(200ms)) << "the new interval did not reach the thread";

    tray->SetInterval(5);
    tray->SetActive(false);
    tray->SetActive(true); // the wait starts over, now with the short interval
    ASSERT_TRUE(host.WaitForTask(5s));
    host.RunTasks();
    EXPECT_EQ(tray->FrameIndex(), 1);
}

TEST_F(TrayAnimationTest, StepsPostedBeforeDestructionFindNothing) {
    Show();
    AddFrames();
    tray->SetInterval(1);
    // With interval 1 a step is posted almost at once, and the core is destroyed before that step
    // runs.
    tray->SetAnimated(true);
    ASSERT_TRUE(host.WaitForTask(5s));
    tray.reset();
    EXPECT_EQ(host.RunTasks(), 1); // would touch the freed icon if it were not guarded
}

} // namespace
} // namespace lumora
