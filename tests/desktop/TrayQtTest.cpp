/*
 * Exercises the Qt side of the tray icon. TrayIconImage turns a TIcon into a QImage, and
 * PopupTrayMenu adapts a QMenu to the popup-menu interface. QtNotifyArea turns add, modify and
 * delete records into a QSystemTrayIcon, and its activations into queued mouse notices for the
 * record's window. QtTrayHost runs posted tasks on the thread of its context object. The
 * TRxTrayIcon tests join these parts, emitting QSystemTrayIcon::activated directly in place of a
 * real panel and using WaitFor to let the event loop deliver the queued results.
 */
#include "PopupTrayMenu.h"
#include "QtNotifyArea.h"
#include "QtTrayHost.h"
#include "TRxTrayIcon.h"
#include "TrayIconImage.h"
#include "TrayIcons.h"

#include "QtWait.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>

#include <memory>
#include <thread>

namespace lumora {
namespace {

using test::WaitFor;

// A window that records the notices it receives.
class RecordingWindow : public TrayMessageWindow {
public:
    // Keeps the message and mouse code of each notice and drops the icon id, so the test can
    // compare the exact sequence.
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t, std::intptr_t lParam) override {
        notices.push_back({message, lParam});
        return 0;
    }
    std::vector<std::pair<std::uint32_t, std::intptr_t>> notices;
};

TEST(TrayIconImage, ConvertsColoursAndOpacityExactly) {
    // The opacities 255 and 7 show that opacity is copied exactly; an odd value like 7 would
    // reveal any rounding.
    IconImage img{Bitmap(2, 1), {255, 7}};
    img.image.SetPixel(0, 0, RGB(10, 20, 30));
    img.image.SetPixel(1, 0, RGB(200, 100, 50));
    TIcon icon;
    icon.SetImage(img);
    const QImage q = TrayIconImage(icon);
    ASSERT_EQ(q.size(), QSize(2, 1));
    EXPECT_EQ(q.pixel(0, 0), qRgba(10, 20, 30, 255));
    EXPECT_EQ(q.pixel(1, 0), qRgba(200, 100, 50, 7));
    // A default TIcon has no image, and both conversions give a null result for it.
    EXPECT_TRUE(TrayIconImage(TIcon()).isNull());
    EXPECT_TRUE(TrayIconQIcon(TIcon()).isNull());
    EXPECT_FALSE(TrayIconQIcon(LumoraTrayIcon()).isNull());
}

TEST(PopupTrayMenu, TopLevelActionsAreTheItemsAndDefaultActionTheDefault) {
    auto menu = std::make_unique<QMenu>();
    QAction* options = menu->addAction(QStringLiteral("&Параметры..."));
    menu->addSeparator();
    QAction* exit = menu->addAction(QStringLiteral("&Выход"));
    menu->setDefaultAction(exit);
    QSignalSpy optionsSpy(options, &QAction::triggered);
    QSignalSpy exitSpy(exit, &QAction::triggered);

    PopupTrayMenu adapter(menu.get());
    EXPECT_TRUE(adapter.AutoPopup());
    // The separator counts as an item, so the three top-level actions take indices 0 to 2, with
    // exit at 2 as the default. Index 3 is out of range and only reports false.
    ASSERT_EQ(adapter.ItemCount(), 3);
    EXPECT_FALSE(adapter.ItemDefault(0));
    EXPECT_FALSE(adapter.ItemDefault(1));
    EXPECT_TRUE(adapter.ItemDefault(2));
    EXPECT_FALSE(adapter.ItemDefault(3));
    adapter.ClickItem(2);
    EXPECT_EQ(exitSpy.count(), 1);
    EXPECT_EQ(optionsSpy.count(), 0);

    // After the menu is destroyed the adapter must see it gone: the count drops to 0 and later
    // calls do nothing.
    menu.reset();
    EXPECT_EQ(adapter.ItemCount(), 0);
    adapter.ClickItem(0); // nothing left to click; must not crash
    adapter.Popup(0, 0);  // nor to show
}

TEST(PopupTrayMenu, PopupReturnsWhileTheMenuIsOpen) {
    QMenu menu;
    menu.addAction(QStringLiteral("&Выход"));
    PopupTrayMenu adapter(&menu);
    // Should the call wait for the menu to close, this closes it and the check below fails.
    QTimer::singleShot(2000, &menu, &QMenu::close);
    adapter.Popup(40, 50);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), QPoint(40, 50));
    menu.close();
}

TEST(QtNotifyArea, ActivationsReachTheWindowAsMouseNotices) {
    QtNotifyArea area;
    RecordingWindow window;
    const TIcon icon = LumoraTrayIcon();
    NotifyIconData record;
    record.hWnd = &window;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = TrayCallbackMessage;
    record.hIcon = &icon;
    record.szTip = "понедельник";

    // Modify before any add fails, since there is nothing to change. A second add while the icon
    // is shown also fails, and only one QSystemTrayIcon child ever exists.
    EXPECT_FALSE(area.Notify(NotifyMessage::nimModify, record));
    ASSERT_TRUE(area.Notify(NotifyMessage::nimAdd, record));
    EXPECT_FALSE(area.Notify(NotifyMessage::nimAdd, record)) << "added twice";
    const auto icons = area.findChildren<QSystemTrayIcon*>();
    ASSERT_EQ(icons.size(), 1);
    QSystemTrayIcon* shown = icons.first();
    EXPECT_EQ(shown->toolTip(), QStringLiteral("понедельник"));
    EXPECT_FALSE(shown->icon().isNull());

    record.szTip = "вторник";
    EXPECT_TRUE(area.Notify(NotifyMessage::nimModify, record));
    EXPECT_EQ(shown->toolTip(), QStringLiteral("вторник"));

    // Five reasons go in, but the expected list has four notices, so one of these reasons produces
    // none.
    for (auto reason :
         {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context,
          QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Unknown}) {
        emit shown->activated(reason);
    }
    // Nothing runs inside the activation itself (a panel's D-Bus call waits for it); the
    // notices follow, in order, from the event loop.
    EXPECT_TRUE(window.notices.empty());
    using Notice = std::pair<std::uint32_t, std::intptr_t>;
    const std::vector<Notice> expected{
        {0xB040, 0x202}, {0xB040, 0x203}, {0xB040, 0x205}, {0xB040, 0x208}};
    // WaitFor runs the event loop until the queued notices land. The extra processEvents lets any
    // surplus notice arrive, so that it shows up in the comparison.
    ASSERT_TRUE(WaitFor([&] { return window.notices.size() >= expected.size(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.notices, expected);

    // An activation still on its way when the icon goes reports nothing, as does one after.
    emit shown->activated(QSystemTrayIcon::Trigger);
    // The first delete succeeds and the second fails because nothing is shown. WaitFor allows the
    // QSystemTrayIcon child to be removed later from the event loop.
    EXPECT_TRUE(area.Notify(NotifyMessage::nimDelete, record));
    EXPECT_FALSE(area.Notify(NotifyMessage::nimDelete, record));
    emit shown->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(WaitFor([&] { return area.findChildren<QSystemTrayIcon*>().isEmpty(); }));

    const TIcon empty;
    record.hIcon = &empty;
    // A record whose icon has no image is refused on add.
    EXPECT_FALSE(area.Notify(NotifyMessage::nimAdd, record)) << "an empty icon never shows";
}

TEST(QtTrayHost, PostsFromAnotherThreadRunOnTheContextThread) {
    auto context = std::make_unique<QObject>();
    QtTrayHost host(context.get());
    Qt::HANDLE ranOn = nullptr;
    // The post comes from a plain std::thread with no event loop. The task must still run on the
    // thread owning the context object, which is the test's own thread.
    std::thread worker([&] { host.PostToUiThread([&] { ranOn = QThread::currentThreadId(); }); });
    worker.join();
    ASSERT_TRUE(WaitFor([&] { return ranOn != nullptr; }));
    EXPECT_EQ(ranOn, QThread::currentThreadId());

    bool ran = false;
    host.PostToUiThread([&] { ran = true; });
    // Destroying the context before the event loop runs must drop the pending task, so a task
    // never runs once its context is gone.
    context.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran) << "a task outlived its context";
}

// Builds a tray with a two-item menu whose default is options, a two-part hint split by '|', and
// the built-in icon, so each test starts with the icon already added.
class TRxTrayIconTest : public ::testing::Test {
protected:
    TRxTrayIconTest() {
        options = menu.addAction(QStringLiteral("&Параметры..."));
        exit = menu.addAction(QStringLiteral("&Выход"));
        menu.setDefaultAction(options);
        tray.SetPopupMenu(&menu);
        tray.SetHint(QStringLiteral("суббота, 12 декабря 2026 года|подробно"));
        tray.SetIcon(LumoraTrayIcon());
    }
    // Returns the single QSystemTrayIcon the tray owns, or null when there are none or more than
    // one.
    QSystemTrayIcon* Shown() {
        const auto icons = tray.findChildren<QSystemTrayIcon*>();
        return icons.size() == 1 ? icons.first() : nullptr;
    }

    QMenu menu;
    QAction* options = nullptr;
    QAction* exit = nullptr;
    TRxTrayIcon tray;
};

TEST_F(TRxTrayIconTest, ShowsTheShortHintAndRunsTheDefaultItemOnDoubleClick) {
    ASSERT_TRUE(tray.Added());
    ASSERT_NE(Shown(), nullptr);
    // Only the part of the hint before '|' becomes the tooltip.
    EXPECT_EQ(Shown()->toolTip(), QStringLiteral("суббота, 12 декабря 2026 года"));
    QSignalSpy optionsSpy(options, &QAction::triggered);
    QSignalSpy dblSpy(&tray, &TRxTrayIcon::doubleClicked);
    QSignalSpy clickSpy(&tray, &TRxTrayIcon::clicked);
    // Trigger reports one left click. DoubleClick runs the menu's default action instead of
    // emitting doubleClicked.
    emit Shown()->activated(QSystemTrayIcon::Trigger);
    emit Shown()->activated(QSystemTrayIcon::DoubleClick);
    ASSERT_TRUE(WaitFor([&] { return optionsSpy.count() == 1; }));
    EXPECT_EQ(dblSpy.count(), 0);
    ASSERT_EQ(clickSpy.count(), 1);
    EXPECT_EQ(clickSpy.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);

    // With no default action, a double click falls back to the doubleClicked signal.
    menu.setDefaultAction(nullptr);
    emit Shown()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(WaitFor([&] { return dblSpy.count() == 1; }));
}

TEST_F(TRxTrayIconTest, RightButtonOpensTheMenuAtThePointerAndReportsNoClick) {
    QSignalSpy clickSpy(&tray, &TRxTrayIcon::clicked);
    QTimer::singleShot(3000, &menu, &QMenu::close); // ends a wait on the menu, should there be one
    // With auto popup on, Context opens the menu at the cursor and is not reported as a click.
    emit Shown()->activated(QSystemTrayIcon::Context);
    ASSERT_TRUE(WaitFor([&] { return menu.isVisible(); }));
    EXPECT_EQ(menu.pos(), QCursor::pos());
    EXPECT_EQ(clickSpy.count(), 0);
    menu.close();
}

TEST_F(TRxTrayIconTest, RightButtonWithoutAutoPopupIsAClick) {
    // With auto popup off, Context is reported instead as a right click at the cursor position.
    tray.SetAutoPopup(false);
    QSignalSpy clickSpy(&tray, &TRxTrayIcon::clicked);
    emit Shown()->activated(QSystemTrayIcon::Context);
    ASSERT_TRUE(WaitFor([&] { return clickSpy.count() == 1; }));
    EXPECT_EQ(clickSpy.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(clickSpy.at(0).at(1).value<QPoint>(), QCursor::pos());
}

TEST_F(TRxTrayIconTest, ActiveOffRemovesTheIconAndADestroyedMenuIsForgotten) {
    // Added turns false at once, while the shown child may go later, hence the WaitFor.
    // Reactivating shows the icon again at once.
    tray.SetActive(false);
    EXPECT_FALSE(tray.Added());
    EXPECT_TRUE(WaitFor([&] { return Shown() == nullptr; }));
    tray.SetActive(true);
    EXPECT_NE(Shown(), nullptr);

    auto other = std::make_unique<QMenu>();
    tray.SetPopupMenu(other.get());
    EXPECT_EQ(tray.PopupMenu(), other.get());
    // Destroying the assigned menu clears the pointer both in the wrapper and in its core. A
    // double click then has no default item and emits doubleClicked.
    other.reset();
    EXPECT_EQ(tray.PopupMenu(), nullptr);
    EXPECT_EQ(tray.Core().PopupMenu(), nullptr);
    QSignalSpy dblSpy(&tray, &TRxTrayIcon::doubleClicked);
    emit Shown()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(WaitFor([&] { return dblSpy.count() == 1; }));
}

TEST_F(TRxTrayIconTest, AnimationStepsArriveThroughTheEventLoopAndStopWithTheIcon) {
    for (const TIcon& frame : LumoraTrayFrames()) {
        tray.Core().Icons().Add(&frame);
    }
    tray.Core().SetInterval(10);
    tray.Core().SetAnimated(true);
    ASSERT_TRUE(tray.Core().Animated());
    // Reaching frame index 2 shows that the 10 ms steps arrive through the event loop, and the
    // icon stays added throughout.
    EXPECT_TRUE(WaitFor([&] { return tray.Core().FrameIndex() == 2; }));
    EXPECT_TRUE(tray.Added());
}

// Under the address sanitizer this catches a frame step that reaches a freed icon.
TEST(TRxTrayIcon, DestructionWhileAnimatingLeavesNoStepBehind) {
    // Ten rounds with a 1 ms interval make it likely that steps are still queued when the tray is
    // destroyed.
    for (int round = 0; round < 10; ++round) {
        auto tray = std::make_unique<TRxTrayIcon>();
        tray->SetIcon(LumoraTrayIcon());
        for (const TIcon& frame : LumoraTrayFrames()) {
            tray->Core().Icons().Add(&frame);
        }
        tray->Core().SetInterval(1);
        tray->Core().SetAnimated(true);
        ASSERT_TRUE(tray->Core().Animated());
        QThread::msleep(3);
        tray.reset();
        QCoreApplication::processEvents(); // queued steps of the gone icon are dropped
    }
}

} // namespace
} // namespace lumora
