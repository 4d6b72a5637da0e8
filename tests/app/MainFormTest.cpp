#include "TMainForm.h"

#include "LumoraApplication.h"
#include "LumoraLabelWidget.h"
#include "ScratchDirectory.h"
#include "SettingsStore.h"
#include "SignalCloser.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <stdexcept>

namespace lumora {
namespace {

const std::string kKey = "HKEY_CURRENT_USER\\Software\\Quillbeck\\";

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
        form = std::make_unique<TMainForm>(*store, time);
        form->show();
        return *form;
    }
    void Stop() {
        form.reset();
        store.reset();
    }
    // The stored text of `section`\`name`, read through a fresh store.
    std::string Stored(const char* section, const char* name) {
        SettingsStore reader(Places());
        reader.LoadSettings();
        return reader.SettingsRegistry().ReadString(section, name, "<missing>");
    }
    QRect Screen() const { return QGuiApplication::primaryScreen()->geometry(); }

    test::ScratchDirectory dir;
    FixedTimeSource time{EncodeDateTime(2026, 12, 7, 10, 30)};
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<TMainForm> form;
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

TEST_F(MainFormTest, TheDateShowsAsTooltipWhileAnotherWindowIsActive) {
    TMainForm& f = Start();
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }, 2000));
    ASSERT_FALSE(f.isActiveWindow());
    QTest::mouseMove(f.Clock(), QPoint(4, 4));
    QTest::mouseMove(f.Clock(), QPoint(6, 5));
    EXPECT_TRUE(QTest::qWaitFor(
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
    QTest::qWait(100); // let the first frame reach the screen
    paints.count = 0;
    time.Set(EncodeDateTime(2026, 8, 31, 23, 59, 58));
    QTest::qWait(1300); // at least one tick
    EXPECT_EQ(tips.count, 0);
    EXPECT_EQ(paints.count, 0);
    time.Set(EncodeDateTime(2026, 9, 1, 0, 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(f.Clock()->toolTip(), QStringLiteral("вторник, 1 сентября 2026 года"),
                              3000);
    EXPECT_EQ(tips.count, 1);
    QTRY_VERIFY_WITH_TIMEOUT(paints.count > 0, 1000);
}

TEST(SignalCloser, StopSignalRunsTheCallbackOnTheEventLoop) {
    int calls = 0;
    SignalCloser closer([&calls] { ++calls; });
    std::raise(SIGTERM);
    EXPECT_EQ(calls, 0); // not inside the signal handler
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 2000);
    std::raise(SIGINT);
    QTRY_COMPARE_WITH_TIMEOUT(calls, 2, 2000);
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
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringLiteral("Failed to set data for 'Left'"), 5000);
    // The loop still runs.
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ran, 2000);
}

TEST(LumoraApplication, ExceptionTextOfNonStandardExceptions) {
    EXPECT_EQ(LumoraApplication::ExceptionText(std::make_exception_ptr(42)),
              QStringLiteral("Unknown exception"));
    EXPECT_EQ(LumoraApplication::ExceptionText(std::make_exception_ptr(std::logic_error("x"))),
              QStringLiteral("x"));
}

} // namespace
} // namespace lumora

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    lumora::LumoraApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
