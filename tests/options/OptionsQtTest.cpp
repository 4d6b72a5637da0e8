/*
 * Widget tests for the options window's Qt parts: the six small skin icons, the legend tool
 * window, the folder browser, and the queue that carries a directory monitor's notices back to the
 * owner thread. The pixel helpers sort opaque pixels into loose colour bands, so icon content can
 * be checked without exact images. DialogDriver polls top-level widgets on a timer, so a test can
 * act inside the modal dialog that Execute opens and blocks on. CountingQueue wraps the real queue
 * to count posts. This lets a test wait until a notice is queued without spinning the event loop
 * that would deliver it.
 */
#include "QtOwnerThreadQueue.h"
#include "SmallSkinIcons.h"
#include "TDirMon.h"
#include "TFolderBrowse.h"
#include "TLegendForm.h"

#include "QtWait.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

// PrintTo sits in Qt's namespace so that gtest finds it for QString through argument-dependent
// lookup.
QT_BEGIN_NAMESPACE
// Shows QStrings as text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace lumora {
namespace {

using test::WaitFor;

bool IsTransparent(const QImage& img, int x, int y) {
    // Only fully transparent pixels count; partly transparent ones are treated as drawn.
    return img.pixelColor(x, y).alpha() == 0;
}

// Scans every pixel, which is 256 for a 16 x 16 image. It counts only fully opaque pixels that
// pass pred, so antialiased edges with alpha below 255 never count.
int CountPixels(const QImage& img, const std::function<bool(QColor)>& pred) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).alpha() == 255 && pred(img.pixelColor(x, y)))
                ++n;
    return n;
}

// The colour tests are bands, not exact values, so small shading changes in the pictures do not
// break them.
bool Yellow(QColor c) {
    return c.red() > 200 && c.green() > 160 && c.blue() < 100;
}
bool Ink(QColor c) {
    return c.red() < 64 && c.green() < 64 && c.blue() > 80;
}
bool Green(QColor c) {
    return c.green() > 140 && c.red() < 60 && c.blue() < 60;
}
bool White(QColor c) {
    return c.red() == 255 && c.green() == 255 && c.blue() == 255;
}

TEST(SmallSkinIcons, SixDistinctPicturesAfterTheirDescriptions) {
    std::set<QByteArray> seen;
    for (int i = 0; i < kSmallSkinIconCount; ++i) {
        SCOPED_TRACE(i);
        const QImage img = SmallSkinIconImage(i);
        ASSERT_EQ(img.size(), QSize(16, 16));
        // All four corners must be transparent, so every picture is drawn inside its 16 x 16
        // frame.
        for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}})
            EXPECT_TRUE(IsTransparent(img, x, y)) << x << "," << y;
        // At least 41 opaque pixels of any colour, out of 256, rules out a nearly blank picture.
        EXPECT_GT(CountPixels(img, [](QColor) { return true; }), 40) << "nearly empty";
        // Converting to one format first makes the raw bytes comparable, so the set tells pictures
        // apart by content rather than by storage format.
        const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        seen.insert(QByteArray(reinterpret_cast<const char*>(argb.constBits()),
                               static_cast<int>(argb.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), 6u) << "two pictures are the same";
    // Indices outside 0 to count minus one give a null image rather than failing.
    EXPECT_TRUE(SmallSkinIconImage(-1).isNull());
    EXPECT_TRUE(SmallSkinIconImage(kSmallSkinIconCount).isNull());

    // What each picture is made of: yellow folders and bolt, digits in ink, the green dot.
    struct Expect {
        int index;
        bool yellow, ink, green, white;
    } expects[] = {
        {siClosedFolder, true, false, false, false},  {siOpenFolder, true, false, false, false},
        {siPlayerSkin, true, false, false, false},    {siDigitPicture, false, true, true, true},
        {siDigitDirectory, true, true, false, false}, {siOpenDigitFolder, true, true, false, false},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.index);
        const QImage img = SmallSkinIconImage(e.index);
        // Thresholds sit above zero so a few stray pixels in a band do not flip the result; only
        // the green dot is tested for any pixel at all.
        EXPECT_EQ(CountPixels(img, Yellow) > 20, e.yellow);
        EXPECT_EQ(CountPixels(img, Ink) >= 20, e.ink); // the 3 x 5 digits 123 hold 25 dots
        EXPECT_EQ(CountPixels(img, Green) > 0, e.green);
        EXPECT_EQ(CountPixels(img, White) > 30, e.white);
    }
    // The icon list must hold one non-null icon per picture index.
    const QList<QIcon> icons = SmallSkinIcons();
    ASSERT_EQ(icons.size(), kSmallSkinIconCount);
    for (const QIcon& icon : icons)
        EXPECT_FALSE(icon.isNull());
}

TEST(LegendForm, IsAStayOnTopToolWindowWithItsThreeRows) {
    TLegendForm legend;
    EXPECT_EQ(legend.objectName(), "LegendForm");
    EXPECT_EQ(legend.windowTitle(), QString::fromUtf8("Обозначения"));
    EXPECT_EQ(legend.windowType(), Qt::Tool);
    const Qt::WindowFlags flags = legend.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(legend.isVisible());
    // Position and size are checked as exact design values; minimum equal to maximum means the
    // user cannot resize the window.
    EXPECT_EQ(legend.pos(), QPoint(52, 81));
    EXPECT_EQ(legend.size(), QSize(242, 127));
    EXPECT_EQ(legend.minimumSize(), legend.maximumSize());
    EXPECT_EQ(legend.font().pixelSize(), 11);

    struct Row {
        const char* image;
        int imageTop;
        int icon;
        const char* label;
        QRect labelRect;
        const char* text;
    } rows[] = {
        {"Image1", 17, siPlayerSkin, "Label1", QRect(48, 14, 185, 32),
         "Lumora Skin. Взят из каталога, указаного в разделе \"Настройка\""},
        {"Image2", 56, siDigitDirectory, "Label2", QRect(48, 57, 119, 22), "Каталог с  цифрами"},
        {"Image3", 89, siDigitPicture, "Label3", QRect(48, 92, 225, 22), "Рисунок с цифрами"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        auto* image = legend.findChild<QLabel*>(r.image);
        auto* label = legend.findChild<QLabel*>(r.label);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(label, nullptr);
        // Every picture sits in the same 16 x 16 column at x 18; only its top changes from row to
        // row.
        EXPECT_EQ(image->geometry(), QRect(18, r.imageTop, 16, 16));
        // Both sides are converted to one format, so a pixmap round trip that changes the format
        // does not fail the comparison.
        EXPECT_EQ(image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  SmallSkinIconImage(r.icon).convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(label->geometry(), r.labelRect);
        EXPECT_EQ(label->text(), QString::fromUtf8(r.text));
        EXPECT_TRUE(label->wordWrap());
    }
}

TEST(LegendForm, EscAndThePopupItemHideItAndItShowsAgainInPlace) {
    TLegendForm legend;
    // QPointer turns null if the legend is destroyed, which lets the last check tell hiding apart
    // from deleting.
    QPointer<TLegendForm> alive(&legend);

    legend.show();
    legend.move(300, 200); // moved by the user
    // A plain key is sent first to prove that only Escape hides the legend.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&legend, &other);
    EXPECT_TRUE(legend.isVisible()) << "a key other than Esc closed the legend";
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&legend, &esc);
    EXPECT_FALSE(legend.isVisible());

    legend.show();
    // Showing it again must keep the place the user moved it to, not return to the designed
    // position.
    EXPECT_EQ(legend.pos(), QPoint(300, 200));
    QContextMenuEvent menuAt(QContextMenuEvent::Mouse, QPoint(5, 5),
                             legend.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&legend, &menuAt);
    QMenu* menu = legend.PopupMenu1();
    // WaitFor polls until the popup is visible or gives up, so the test fails instead of reading
    // the menu too early.
    ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* n1 = menu->actions().first();
    EXPECT_EQ(n1->objectName(), "N1");
    EXPECT_EQ(n1->text(), QString::fromUtf8("Убрать легенду"));
    // Triggering the single item must hide the legend; the menu is then hidden by the test itself.
    n1->trigger();
    menu->hide();
    EXPECT_FALSE(legend.isVisible());

    legend.show();
    // close() returns true when the close is accepted; the legend accepts it but must stay alive.
    EXPECT_TRUE(legend.close()); // the close box
    EXPECT_FALSE(legend.isVisible());
    EXPECT_FALSE(alive.isNull()) << "closing must hide the legend, not destroy it";
}

// Drives the folder dialog that the next Execute opens: `drive` runs once it shows. A dialog
// still open at the deadline is rejected, so that no test can hang.
class DialogDriver {
public:
    // Polling starts in the constructor, before Execute is called, because Execute blocks in the
    // dialog's own loop and the timer fires from inside that loop.
    explicit DialogDriver(std::function<void(QFileDialog&)> drive) : drive_(std::move(drive)) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }
    bool Driven() const { return driven_; }

private:
    // Takes the first visible QFileDialog among top-level windows. The timer stops before drive_
    // runs, so the dialog is driven only once.
    void Poll() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (dialog && dialog->isVisible()) {
                timer_.stop();
                driven_ = true;
                drive_(*dialog);
                return;
            }
        }
        // After 5000 ms with no file dialog found, every visible QDialog is rejected so that a
        // blocked Execute returns.
        if (clock_.elapsed() > 5000) {
            timer_.stop();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                    dialog->reject();
        }
    }

    std::function<void(QFileDialog&)> drive_;
    QTimer timer_;
    QElapsedTimer clock_;
    // Set just before drive_ runs; tests assert it so a pass cannot come from a dialog that was
    // never seen.
    bool driven_ = false;
};

class FolderBrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        // mkpath creates missing parents, giving the dialog real folders to open on and to choose.
        for (const char* name : {"First", "Second", "Second/Inner"})
            ASSERT_TRUE(QDir(root_.path()).mkpath(name));
        browse_.SetTitle(QString::fromUtf8("Укажите каталог с Lumora skins :"));
    }
    QString Path(const char* name) const { return QDir(root_.path()).filePath(name); }

    QTemporaryDir root_;
    QWidget owner_;
    TFolderBrowse browse_;
};

TEST_F(FolderBrowseTest, CancelChangesNothing) {
    browse_.SetDirectory(Path("First"));
    QString title;
    QString openedOn;
    bool modalToOwner = false;
    // The lambda records what the dialog opened with, then moves to another folder and rejects, so
    // the change must not reach browse_.
    DialogDriver driver([&](QFileDialog& d) {
        title = d.windowTitle();
        openedOn = d.directory().absolutePath();
        modalToOwner = d.isModal() && d.parentWidget() == &owner_;
        d.setDirectory(Path("Second"));
        d.reject();
    });
    EXPECT_FALSE(browse_.Execute(&owner_));
    ASSERT_TRUE(driver.Driven());
    EXPECT_EQ(title, browse_.Title());
    EXPECT_EQ(openedOn, Path("First"));
    EXPECT_TRUE(modalToOwner);
    EXPECT_EQ(browse_.Directory(), Path("First"));
}

TEST_F(FolderBrowseTest, ConfirmedFolderBecomesDirectoryAndIsPreselectedNextTime) {
    DialogDriver first([&](QFileDialog& d) {
        d.setDirectory(Path("Second"));
        static_cast<QDialog&>(d).accept(); // QFileDialog::accept checks the choice
    });
    // The first run starts with no directory set; accepting while on Second makes that folder the
    // result.
    ASSERT_TRUE(browse_.Execute(&owner_));
    ASSERT_TRUE(first.Driven());
    EXPECT_EQ(browse_.Directory(), Path("Second"));

    // The next run opens on it; typing a subfolder's name confirms that one.
    QString openedOn;
    DialogDriver second([&](QFileDialog& d) {
        openedOn = d.directory().absolutePath();
        auto* nameEdit = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameEdit, nullptr);
        // A relative name typed into the name field, accepted while the dialog shows Second, is
        // expected to select Second/Inner.
        nameEdit->setText("Inner");
        static_cast<QDialog&>(d).accept(); // QFileDialog::accept checks the choice
    });
    // A null owner is accepted as well.
    ASSERT_TRUE(browse_.Execute(nullptr));
    ASSERT_TRUE(second.Driven());
    EXPECT_EQ(openedOn, Path("Second"));
    EXPECT_EQ(browse_.Directory(), Path("Second/Inner"));
}

TEST_F(FolderBrowseTest, MissingDirectoryOpensOnTheDialogsOwnChoice) {
    browse_.SetDirectory(Path("Missing"));
    QString openedOn;
    DialogDriver driver([&](QFileDialog& d) {
        openedOn = d.directory().absolutePath();
        d.reject();
    });
    EXPECT_FALSE(browse_.Execute(&owner_));
    ASSERT_TRUE(driver.Driven());
    // The missing path is not forced on the dialog; it opens on some existing folder, and browse_
    // keeps the missing path because nothing was chosen.
    EXPECT_NE(openedOn, Path("Missing"));
    EXPECT_TRUE(QFileInfo(openedOn).isDir());
    EXPECT_EQ(browse_.Directory(), Path("Missing"));
}

// The Qt queue, counting the work the monitor's worker has queued on it.
class CountingQueue final : public OwnerThreadQueue {
public:
    explicit CountingQueue(std::atomic<int>& posts) : posts_(posts) {}
    // The count rises after forwarding, so a waiter that sees it rise knows the work is already in
    // the real queue.
    void Post(std::function<void()> work) override {
        queue_.Post(std::move(work));
        ++posts_; // counted once really queued
    }

private:
    QtOwnerThreadQueue queue_;
    std::atomic<int>& posts_;
};

// Waits, without running the event loop (which would deliver the notice), until more than
// `before` posts were made; false after five seconds.
bool WaitForPostsAbove(const std::atomic<int>& posts, int before) {
    // The deadline bounds the wait at five seconds so a silent worker fails the test instead of
    // hanging it.
    QDeadlineTimer deadline(5000);
    while (posts <= before) {
        if (deadline.hasExpired())
            return false;
        // A plain sleep, not qWait, keeps queued work undelivered while the worker thread posts.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The monitor's notices through the Qt event loop: on the creating thread, never after a stop
// or the monitor's end.
TEST(QtOwnerThreadQueue, CarriesTheMonitorsNoticesIntoTheEventLoop) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int notices = 0;
    // Atomic because the monitor's worker thread increments it while this thread reads it.
    std::atomic<int> posts = 0;
    std::thread::id handlerThread;
    auto monitor = std::make_unique<TDirMon>(std::make_unique<CountingQueue>(posts));
    monitor->SetDirectory(dir.path().toStdString());
    monitor->SetOnDirChange([&](TDirMon&) {
        ++notices;
        handlerThread = std::this_thread::get_id();
    });
    monitor->Start();
    // Writing a file in the watched directory is the change the monitor must report.
    std::ofstream(dir.filePath("a.gif").toStdString()) << "x";
    ASSERT_TRUE(WaitFor([&] { return notices > 0; }));
    // The handler must run on the thread that created the monitor, which is the test thread.
    EXPECT_EQ(handlerThread, std::this_thread::get_id());

    // A notice queued before the stop is dropped.
    notices = 0;
    int before = posts;
    std::ofstream(dir.filePath("b.gif").toStdString()) << "x";
    ASSERT_TRUE(WaitForPostsAbove(posts, before)) << "the worker queued no notice";
    // Stop comes after the post is known to be queued but before any event processing, so a notice
    // is pending when the monitor stops.
    monitor->Stop();
    // qWait processes events for 200 ms, giving the pending notice every chance to run.
    QTest::qWait(200);
    EXPECT_EQ(notices, 0) << "a notice queued before Stop ran after it";

    // And one queued before the monitor's end.
    monitor->Start();
    before = posts;
    std::ofstream(dir.filePath("c.gif").toStdString()) << "x";
    ASSERT_TRUE(WaitForPostsAbove(posts, before)) << "the worker queued no notice";
    // Destroying the monitor while its notice is pending must drop that notice too.
    monitor.reset();
    QTest::qWait(200);
    EXPECT_EQ(notices, 0) << "a notice queued before the monitor's end ran after it";
}

TEST(QtOwnerThreadQueue, WorkPostedFromAnotherThreadRunsOnTheOwnerLater) {
    auto queue = std::make_unique<QtOwnerThreadQueue>();
    std::thread::id ranOn;
    bool ran = false;
    std::thread poster([&] {
        queue->Post([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
    });
    // After join, Post has returned on another thread; ran still being false shows that Post only
    // queued the work.
    poster.join();
    EXPECT_FALSE(ran) << "work must not run inside Post";
    ASSERT_TRUE(WaitFor([&] { return ran; }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    bool dropped = true;
    queue->Post([&] { dropped = false; });
    // Destroying the queue before events are processed must discard the work still pending in it.
    queue.reset();
    QTest::qWait(100);
    EXPECT_TRUE(dropped);
}

} // namespace
} // namespace lumora
