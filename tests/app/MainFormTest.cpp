#include "TMainForm.h"
#include "Texts.h"

#include "ErrorReport.h"
#include "LumoraApplication.h"
#include "LumoraLabelWidget.h"
#include "MessageBoxCloser.h"
#include "QtTestMain.h"
#include "QtWait.h"
#include "ScratchDirectory.h"
#include "SettingsStore.h"
#include "SignalCloser.h"
#include "UniqueFd.h"
#include "WallClockWaker.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lumora {
namespace {

const std::string kKey = "HKEY_CURRENT_USER\\Software\\Quillbeck\\";

using namespace std::chrono_literals;

// Wakes the window when the test says so: Fire makes its descriptor readable and hands the
// events to the next TakeEvents. Keeps the deadlines it was armed with.
class FakeWaker final : public WallClockWaker {
public:
    WallTime Now() const override { return now; }
    bool ArmAt(WallTime deadline) override {
        armed.push_back(deadline);
        return true;
    }
    std::vector<int> Descriptors() const override { return {fd_.get()}; }
    WakeEvents TakeEvents() override {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t ignored = read(fd_.get(), &count, sizeof count);
        ++taken;
        return std::exchange(pending_, {});
    }
    void Fire(WakeEvents events) {
        pending_ = events;
        const std::uint64_t one = 1;
        ASSERT_EQ(write(fd_.get(), &one, sizeof one), static_cast<ssize_t>(sizeof one));
    }

    WallTime now = WallTime(std::chrono::seconds(1'796'633'400)) + 20500ms; // mid-minute
    std::vector<WallTime> armed;
    int taken = 0;

private:
    UniqueFd fd_{eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)};
    WakeEvents pending_;
};

// A settable local time whose zone a notice can move by a number of hours.
class ZonedTimeSource final : public TimeSource {
public:
    explicit ZonedTimeSource(DateTime now) : now_(now) {}
    DateTime Now() const override { return now_; }
    void ZoneChanged() const override {
        ++notices;
        now_ += nextZoneShiftHours / 24.0;
    }
    void Set(DateTime now) { now_ = now; }

    int nextZoneShiftHours = 0;
    mutable int notices = 0;

private:
    mutable DateTime now_;
};

// One main window on a settings store in a scratch folder, with a settable clock.
class MainFormTest : public testing::Test {
protected:
    MainFormTest() { dir.MakeDir("bin"); }

    SettingsPlaces Places() const {
        return {dir / "config/quillbeck", dir / "config/autostart/Quillbeck.desktop",
                dir / "bin/lumora-clock", dir / "data"};
    }
    // Writes a user store with the given value lines ("\"ShowDate\"=\"1\"\n") in sections
    // Options and Common.
    void Store(const std::string& options, const std::string& common = {}) const {
        std::string text = "REGEDIT4\n\n[" + kKey + "Options]\n" + options + "\n";
        if (!common.empty())
            text += "[" + kKey + "Common]\n" + common + "\n";
        dir.Write("config/quillbeck/user.reg", text);
    }
    TMainForm& Start() {
        store = std::make_unique<SettingsStore>(Places());
        auto fake = std::make_unique<FakeWaker>();
        waker = fake.get();
        form = std::make_unique<TMainForm>(*store, time, std::move(fake));
        form->show();
        return *form;
    }
    void Stop() {
        form.reset();
        waker = nullptr;
        store.reset();
    }
    // Wakes the window and waits until its timer has taken the events.
    bool Wake(WakeEvents events) {
        const int before = waker->taken;
        waker->Fire(events);
        return test::WaitFor([&] { return waker->taken > before; });
    }
    std::string Shown() const { return form->Clock()->Label().Value(); }
    // The stored text of `section`\`name`, read through a fresh store.
    std::string Stored(const char* section, const char* name) {
        SettingsStore reader(Places());
        reader.LoadSettings();
        return reader.SettingsRegistry().ReadString(section, name, "<missing>");
    }
    QRect Screen() const { return QGuiApplication::primaryScreen()->geometry(); }

    test::ScratchDirectory dir;
    ZonedTimeSource time{EncodeDateTime(2026, 12, 7, 10, 30)};
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<TMainForm> form;
    FakeWaker* waker = nullptr; // owned by the form
};

// Counts events of one type that reach a widget.
class EventCounter : public QObject {
public:
    EventCounter(QObject* target, QEvent::Type type) : type_(type) {
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

TEST_F(MainFormTest, FirstStartSitsInTheBottomRightCornerAndStoresItsPlace) {
    TMainForm& f = Start();
    LumoraLabelWidget* clock = f.Clock();
    EXPECT_EQ(clock->pos(), QPoint(1, 1));
    EXPECT_EQ(f.size(), clock->size() + QSize(2, 2));
    EXPECT_EQ(f.geometry().right() + 1, Screen().right() + 1 - 10);
    EXPECT_EQ(f.geometry().bottom() + 1, Screen().bottom() + 1 - 24);
    EXPECT_TRUE(clock->Label().BitmapFullPath().empty());
    EXPECT_EQ(clock->Label().DateFormat(), TDateFormat::dfNone);
    EXPECT_EQ(clock->Label().TimeFormat(), TTimeFormat::tfFull);
    EXPECT_TRUE(f.mnShowtrayicon()->isChecked());
    EXPECT_FALSE(f.mnShowDate()->isChecked());
    EXPECT_EQ(clock->toolTip(), QStringLiteral("понедельник, 7 декабря 2026 года"));
    const QRect g = f.geometry();
    Stop();
    EXPECT_EQ(Stored("Common", "Left"), std::to_string(g.x()));
    EXPECT_EQ(Stored("Common", "Top"), std::to_string(g.y()));
    EXPECT_EQ(Stored("Common", "SkinsOrder"), "AJ53LF9S");
    EXPECT_EQ(Stored("TMainForm", "NormPos"), QStringLiteral("%1,%2,%3,%4")
                                                  .arg(g.x())
                                                  .arg(g.y())
                                                  .arg(g.x() + g.width())
                                                  .arg(g.y() + g.height())
                                                  .toStdString());
}

TEST_F(MainFormTest, PopupMenuHasItsFourItemsWithTheDefaultAndTheShortcut) {
    TMainForm& f = Start();
    const QList<QAction*> items = f.PopupMenu1()->actions();
    ASSERT_EQ(items.size(), 4);
    const char* names[] = {"Options1", "mnShowtrayicon", "mnShowDate", "Close1"};
    const char* texts[] = {"&Параметры...", "&Значок на панели задач", "&Отображать дату",
                           "&Выход"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->objectName().toStdString(), names[i]);
        EXPECT_EQ(items[i]->text().toStdString(), texts[i]);
    }
    EXPECT_EQ(f.PopupMenu1()->defaultAction(), items[0]);
    EXPECT_EQ(items[3]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    EXPECT_TRUE(items[3]->isShortcutVisibleInContextMenu());
    // The shortcut belongs to the window too, so it works while the menu is closed.
    EXPECT_TRUE(f.actions().contains(items[3]));
}

// Under English the menu and the tooltip's long date are English, names of weekday and month
// included.
TEST_F(MainFormTest, EnglishMenuAndLongDate) {
    struct EnglishScope {
        Language before = TextLanguage();
        EnglishScope() { SetTextLanguage(Language::en); }
        ~EnglishScope() { SetTextLanguage(before); }
    } english;
    TMainForm& f = Start();
    QStringList texts;
    for (const QAction* item : f.PopupMenu1()->actions())
        texts << item->text();
    EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(),
              "&Options...|&Tray icon|Show &date|E&xit");
    EXPECT_EQ(f.Clock()->toolTip(), QStringLiteral("Monday, 7 December 2026"));
    Stop();
}

TEST_F(MainFormTest, StoredSettingsReachTheClockAndTheMenu) {
    Store("\"ShowDate\"=\"1\"\n\"PosDate\"=\"0\"\n\"AMPMTimeFormat\"=\"1\"\n\"LeftGap\"=\"7\"\n"
          "\"TopGap\"=\"0\"\n\"ShowTrayIcon\"=\"0\"\n");
    TMainForm& f = Start();
    const TLumoraLabel& label = f.Clock()->Label();
    EXPECT_EQ(label.DateFormat(), TDateFormat::dfBottom);
    EXPECT_EQ(label.TimeFormat(), TTimeFormat::tfPMAM);
    EXPECT_EQ(label.LeftGap(), 7);
    EXPECT_EQ(label.TopGap(), 0);
    EXPECT_EQ(label.RightGap(), 3);
    EXPECT_TRUE(f.mnShowDate()->isChecked());
    EXPECT_FALSE(f.mnShowtrayicon()->isChecked());
    EXPECT_EQ(f.size(), f.Clock()->size() + QSize(2, 2));
}

TEST_F(MainFormTest, StoredPositionOffTheScreenIsPulledBack) {
    struct Case {
        const char* left;
        const char* top;
        bool rightEdge; // else the left edge
        bool bottomEdge;
    };
    const Case cases[] = {
        {"5000", "-300", true, false}, {"-400", "-3", false, false}, {"-20", "9000", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + "," + c.top);
        Store("", std::string("\"Left\"=\"") + c.left + "\"\n\"Top\"=\"" + c.top + "\"\n");
        TMainForm& f = Start();
        const QRect g = f.geometry();
        EXPECT_EQ(g.x(), c.rightEdge ? Screen().right() + 1 - g.width() : Screen().left());
        EXPECT_EQ(g.y(), c.bottomEdge ? Screen().bottom() + 1 - g.height() : Screen().top());
        Stop();
    }
}

// A menu item whose setting cannot be stored shows the store's error and returns normally: the
// error never leaves the handler for Qt's event loop.
TEST_F(MainFormTest, MenuItemsShowStoreErrorsThemselves) {
    TMainForm& f = Start();
    // The settings folder turns into a file, so every write fails.
    std::filesystem::remove_all(dir / "config/quillbeck");
    dir.Write("config/quillbeck", "not a folder");
    {
        test::MessageBoxCloser boxes;
        f.mnShowDate()->trigger();
        EXPECT_EQ(boxes.Shown(), "Failed to create key Options");
        f.mnShowtrayicon()->trigger();
        EXPECT_EQ(boxes.Shown(), "Failed to create key Options | Failed to create key Options");
    }
    // The window's end stores again, now successfully.
    std::filesystem::remove(dir / "config/quillbeck");
    dir.MakeDir("config/quillbeck");
}

TEST_F(MainFormTest, DraggedNearTheBottomRightCornerTheDateGrowsTheWindowUpAndLeft) {
    TMainForm& f = Start();
    LumoraLabelWidget* clock = f.Clock();
    const QRect before = f.geometry();
    // Drag by (-100, -50) with the left button: the window follows the pointer.
    QTest::mousePress(clock, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(clock, QPoint(5 - 100, 5 - 50));
    QTest::mouseRelease(clock, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.geometry(), before.translated(-100, -50));
    // Back near the corner: bottom-right now 30 px left of and 20 px above the screen's.
    QTest::mousePress(clock, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(clock, QPoint(5 + 80, 5 + 54));
    QTest::mouseRelease(clock, Qt::LeftButton, {}, QPoint(5, 5));
    const QRect dropped = f.geometry();
    ASSERT_LT(Screen().right() - dropped.right(), 80);
    ASSERT_LT(Screen().bottom() - dropped.bottom(), 80);
    // Stored at the drop, before any exit: a session that ends without one loses nothing.
    EXPECT_EQ(Stored("Common", "Left"), std::to_string(dropped.x()));
    EXPECT_EQ(Stored("Common", "Top"), std::to_string(dropped.y()));

    f.mnShowDate()->trigger();
    const QRect grown = f.geometry();
    EXPECT_TRUE(f.mnShowDate()->isChecked());
    EXPECT_GT(grown.width() * grown.height(), dropped.width() * dropped.height());
    EXPECT_EQ(grown.bottomRight(), dropped.bottomRight());
    EXPECT_EQ(f.Clock()->Label().DateFormat(), TDateFormat::dfLeft);
    EXPECT_EQ(store->ShowDate().Value, true);
    Stop();
    EXPECT_EQ(Stored("Options", "ShowDate"), "1");
}

// A release that comes before the window has followed the last move: the drop point, the
// anchor corner and the stored place all come from where the pointer was released.
TEST_F(MainFormTest, TheDropPointIsWhereTheButtonWasReleased) {
    TMainForm& f = Start();
    LumoraLabelWidget* clock = f.Clock();
    const QRect start = f.geometry();
    const QPoint corner(Screen().right() - 20 - start.width(),
                        Screen().bottom() - 15 - start.height());
    QTest::mousePress(clock, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(clock, Qt::LeftButton, {}, QPoint(5, 5) + corner - start.topLeft());
    EXPECT_EQ(f.geometry().topLeft(), corner);
    EXPECT_EQ(Stored("Common", "Left"), std::to_string(corner.x()));
    EXPECT_EQ(Stored("Common", "Top"), std::to_string(corner.y()));
    f.mnShowDate()->trigger();
    EXPECT_EQ(f.geometry().bottomRight(), QRect(corner, start.size()).bottomRight());
    Stop();
}

TEST_F(MainFormTest, AStartUpErrorLeavesTheRestOfTheStartUpDone) {
    // The autostart entry cannot be written (its folder is a file), and a position of the
    // wrong type: both are reported, the rest of the stored settings still apply.
    dir.Write("config/autostart", "x");
    Store("\"TopGap\"=\"20\"\n\"ShowDate\"=\"1\"\n", "\"Left\"=hex:01\n\"Top\"=\"200\"\n");
    SetUnattended(true); // the reports go to stderr only
    testing::internal::CaptureStderr();
    TMainForm& f = Start();
    QCoreApplication::processEvents();
    const std::string said = testing::internal::GetCapturedStderr();
    SetUnattended(false);
    EXPECT_NE(said.find("Failed to create key"), std::string::npos) << said;
    EXPECT_EQ(said.find("Failed to create key"), said.rfind("Failed to create key")) << said;
    EXPECT_EQ(f.Clock()->pos(), QPoint(1, 1));
    EXPECT_EQ(f.Clock()->Label().TopGap(), 20);
    EXPECT_EQ(f.Clock()->Label().DateFormat(), TDateFormat::dfLeft);
    EXPECT_EQ(f.size(), f.Clock()->size() + QSize(2, 2));
    EXPECT_EQ(f.geometry().y(), 200);
    Stop();
}

TEST_F(MainFormTest, TheDateShowsAsTooltipWhileAnotherWindowIsActive) {
    TMainForm& f = Start();
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(test::WaitFor([&] { return other.isActiveWindow(); }, 2000));
    ASSERT_FALSE(f.isActiveWindow());
    QTest::mouseMove(f.Clock(), QPoint(4, 4));
    QTest::mouseMove(f.Clock(), QPoint(6, 5));
    EXPECT_TRUE(test::WaitFor(
        [&] { return QToolTip::isVisible() && QToolTip::text() == f.Clock()->toolTip(); }, 3000))
        << "no tooltip over the inactive clock";
    QToolTip::hideText();
}

TEST_F(MainFormTest, RightButtonStartsNoDrag) {
    TMainForm& f = Start();
    const QRect before = f.geometry();
    QTest::mousePress(f.Clock(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseMove(f.Clock(), QPoint(60, 40));
    QTest::mouseRelease(f.Clock(), Qt::RightButton, {}, QPoint(60, 40));
    f.PopupMenu1()->close();
    EXPECT_EQ(f.geometry(), before);
}

TEST_F(MainFormTest, TickTouchesNothingUntilTheDateOrMinuteChanges) {
    time.Set(EncodeDateTime(2026, 8, 31, 23, 59, 57));
    TMainForm& f = Start();
    EXPECT_EQ(f.Clock()->toolTip(), QStringLiteral("понедельник, 31 августа 2026 года"));
    EventCounter tips(f.Clock(), QEvent::ToolTipChange);
    EventCounter paints(f.Clock(), QEvent::Paint);
    ASSERT_TRUE(test::WaitFor([&] { return paints.count > 0; })) << "no first frame";
    paints.count = 0;
    time.Set(EncodeDateTime(2026, 8, 31, 23, 59, 58));
    ASSERT_TRUE(Wake({.deadlineReached = true}));
    QCoreApplication::processEvents();
    EXPECT_EQ(tips.count, 0);
    EXPECT_EQ(paints.count, 0);
    time.Set(EncodeDateTime(2026, 9, 1, 0, 0, 0));
    ASSERT_TRUE(Wake({.deadlineReached = true}));
    EXPECT_EQ(f.Clock()->toolTip(), QStringLiteral("вторник, 1 сентября 2026 года"));
    EXPECT_EQ(tips.count, 1);
    EXPECT_EQ(Shown(), "00:00");
    ASSERT_TRUE(test::WaitFor([&] { return paints.count > 0; })) << "the new minute not drawn";
}

// The timer sleeps to the next minute boundary of the wall clock: one tick a second after
// start, then one at each boundary, each armed from the wall clock at the wake.
TEST_F(MainFormTest, Timer1TicksASecondAfterStartThenAtEveryMinuteBoundary) {
    TMainForm& f = Start();
    ASSERT_NE(f.findChild<QObject*>(QStringLiteral("Timer1")), nullptr);
    ASSERT_EQ(waker->armed.size(), 1u);
    EXPECT_EQ(waker->armed.back(), waker->now + 1s);
    EXPECT_EQ(Shown(), "10:30");

    waker->now += 1s;
    time.Set(EncodeDateTime(2026, 12, 7, 10, 30, 21));
    ASSERT_TRUE(Wake({.deadlineReached = true}));
    const WallTime boundary = NextMinuteBoundary(waker->now);
    ASSERT_EQ(waker->armed.size(), 2u);
    EXPECT_EQ(waker->armed.back(), boundary);
    EXPECT_EQ(boundary - waker->now, 60s - 21500ms);

    waker->now = boundary;
    time.Set(EncodeDateTime(2026, 12, 7, 10, 31));
    ASSERT_TRUE(Wake({.deadlineReached = true}));
    EXPECT_EQ(Shown(), "10:31");
    EXPECT_EQ(waker->armed.back(), boundary + 60s);

    // Settings applied by the options window ask for a tick a second later, as at start.
    f.ApplySettings(false);
    EXPECT_EQ(waker->armed.back(), waker->now + 1s);
}

// Started during minute 00 with the hourly method: the skin changes at the tick a second after
// start, not at start, and not again until a tick outside minute 00 has re-armed the rule.
TEST_F(MainFormTest, StartedInMinute00WithTheHourlyMethodTheSkinChangesAtTheFirstTick) {
    dir.MakeDir("bin/SKINS/Neon");
    dir.Write("bin/SKINS/big.gif", "GIF89a");
    const std::string neon = dir / "bin/SKINS/Neon/";
    const std::string big = dir / "bin/SKINS/big.gif";
    Store("\"SelectSkinMethod\"=\"2\"\n\"CurrentSkin\"=\"" + neon + "\"\n");
    time.Set(EncodeDateTime(2026, 12, 7, 10, 0, 30));
    Start();
    EXPECT_EQ(store->CurrentSkin().Value, neon);
    EXPECT_EQ(waker->armed.back(), waker->now + 1s);

    time.Set(EncodeDateTime(2026, 12, 7, 10, 0, 31));
    ASSERT_TRUE(Wake({.deadlineReached = true}));
    EXPECT_EQ(store->CurrentSkin().Value, big); // of two skins, the other one

    time.Set(EncodeDateTime(2026, 12, 7, 10, 0, 59));
    ASSERT_TRUE(Wake({.clockStepped = true}));
    EXPECT_EQ(store->CurrentSkin().Value, big);
    time.Set(EncodeDateTime(2026, 12, 7, 10, 1));
    ASSERT_TRUE(Wake({.deadlineReached = true}));
    time.Set(EncodeDateTime(2026, 12, 7, 11, 0));
    ASSERT_TRUE(Wake({.deadlineReached = true}));
    EXPECT_EQ(store->CurrentSkin().Value, neon);
}

// A step of the wall clock and a change of the zone reach the face at the wake they cause,
// not at the next minute boundary; the step re-arms the alarm from the new wall clock.
TEST_F(MainFormTest, AClockStepAndAZoneChangeShowAtOnce) {
    TMainForm& f = Start();
    EXPECT_EQ(Shown(), "10:30");
    const std::size_t armedAtStart = waker->armed.size();

    waker->now += 3h + 17s;
    time.Set(EncodeDateTime(2026, 12, 7, 13, 30, 37));
    ASSERT_TRUE(Wake({.clockStepped = true}));
    EXPECT_EQ(Shown(), "13:30");
    ASSERT_EQ(waker->armed.size(), armedAtStart + 1);
    EXPECT_EQ(waker->armed.back(), NextMinuteBoundary(waker->now));
    EXPECT_EQ(time.notices, 0);

    time.nextZoneShiftHours = 5;
    ASSERT_TRUE(Wake({.zoneChanged = true}));
    EXPECT_EQ(time.notices, 1);
    EXPECT_EQ(Shown(), "18:30");
    // The wall clock did not move: the alarm stays armed as it was.
    EXPECT_EQ(waker->armed.size(), armedAtStart + 1);

    // A zone change past midnight brings the next day's hint with it.
    time.nextZoneShiftHours = 6;
    ASSERT_TRUE(Wake({.zoneChanged = true}));
    EXPECT_EQ(Shown(), "00:30");
    EXPECT_EQ(f.Clock()->toolTip(), QStringLiteral("вторник, 8 декабря 2026 года"));

    // A wake with nothing to report (another file in the zone's folder) ticks nothing.
    time.Set(EncodeDateTime(2026, 12, 8, 1, 0));
    ASSERT_TRUE(Wake({}));
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), "00:30");
}

TEST(SignalCloser, StopSignalRunsTheCallbackOnTheEventLoop) {
    int calls = 0;
    SignalCloser closer([&calls] { ++calls; });
    std::raise(SIGTERM);
    EXPECT_EQ(calls, 0); // not inside the signal handler
    ASSERT_TRUE(test::WaitFor([&] { return calls == 1; }, 2000)) << calls << " calls";
    std::raise(SIGINT);
    ASSERT_TRUE(test::WaitFor([&] { return calls == 2; }, 2000)) << calls << " calls";
    // The end of a terminal session too.
    std::raise(SIGHUP);
    ASSERT_TRUE(test::WaitFor([&] { return calls == 3; }, 2000)) << calls << " calls";
}

TEST(LumoraApplication, UnattendedErrorsGoToStandardErrorOnly) {
    SetUnattended(true);
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    // Would wait for a person to close the box, were one shown.
    ShowException(std::make_exception_ptr(std::runtime_error("Failed to set data for 'Left'")));
    ShowNotice(QStringLiteral("Line 5 could not be read"));
    const std::string said = testing::internal::GetCapturedStderr();
    SetUnattended(false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_NE(said.find("Failed to set data for 'Left'"), std::string::npos);
    EXPECT_NE(said.find("Line 5 could not be read"), std::string::npos);
}

// Throws from its event handler, as a faulty handler would.
class Thrower : public QObject {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Failed to set data for 'Left'");
        return QObject::event(e);
    }
};

TEST(LumoraApplication, AnEscapingExceptionIsShownAndTheLoopGoesOn) {
    Thrower thrower;
    QString shown;
    // Close the message box once it is up, noting its text.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    closer.start(20);
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    ASSERT_TRUE(test::WaitFor([&] { return !shown.isEmpty(); }, 5000)) << "no message shown";
    EXPECT_EQ(shown.toStdString(), "Failed to set data for 'Left'");
    // The loop still runs.
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    EXPECT_TRUE(test::WaitFor([&] { return ran; }, 2000)) << "the event loop stopped";
}

} // namespace
} // namespace lumora

// The program's own application class, for its last-resort exception guard.
int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return lumora::test::RunQtTests<lumora::LumoraApplication>(argc, argv);
}
