/*
 * Drives TOptionsWindows, which hands out the options form, the about box and the legend window,
 * through a TMainWindowOptionsHost whose main-window callbacks are lambdas over the fixture's
 * clock string and apply counter. Each test starts from a fresh settings store in a scratch folder
 * holding one skin file. The tests check when the three windows are made and how showing again
 * treats visible, minimised or modal ones. They also check that closing the form destroys all
 * three, that OK writes the shown skin back, and that destroying the main widget takes the windows
 * along.
 */
#include "TOptionsWindows.h"

#include "FileSettingsStore.h"
#include "OptFormControls.h"
#include "QtWait.h"
#include "ScratchDirectory.h"
#include "TAboutBoxRus.h"
#include "TLegendForm.h"
#include "TMainWindowOptionsHost.h"
#include "ui_optform.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace lumora {
namespace {

using test::ScratchDirectory;
using test::Settle;

// The main window's part, played by a plain widget and a path; the real settings store on a
// private folder.
struct OptionsWindowsTest : testing::Test {
    ScratchDirectory root;
    std::unique_ptr<FileSettingsStore> store;
    std::unique_ptr<QWidget> main = std::make_unique<QWidget>();
    // This stands in for the skin path the main window shows; the getter, setter and shown-skin
    // callbacks all read or write it.
    std::string clock;
    // The apply callback counts here; the close test expects exactly one apply when the form
    // closes.
    int applies = 0;
    TOptionsWindows* windows = nullptr;

    void SetUp() override {
        root.MakeDir("bin/SKINS");
        // This is the only skin file; the tests expect it in the list and under OwnSkinsDir() as
        // big.gif.
        root.Write("bin/SKINS/big.gif", "BM");
        store = std::make_unique<FileSettingsStore>(
            SettingsPlaces{root / "config", root / "autostart/Quillbeck.desktop",
                           root / "bin/lumora-clock", root / "data"});
        store->LoadSettings();
        windows = new TOptionsWindows(
            main.get(),
            std::make_unique<TMainWindowOptionsHost>(
                *store,
                TMainWindowOptionsHost::MainWindow{
                    [this] { return clock; }, [this](const std::string& p) { clock = p; }, [] {},
                    [this](bool) {
                        // Applying copies the stored skin into clock, so after OK the clock string
                        // holds what the store now holds.
                        ++applies;
                        clock = store->CurrentSkin().Value;
                    },
                    [] { return false; },
                    [this] {
                        TLumoraLabel::ShownSkin shown;
                        shown.path = clock;
                        return shown;
                    },
                    [this](TLumoraLabel::ShownSkin skin) { clock = skin.path; }},
                std::vector<std::string>{}));
    }
};

TEST_F(OptionsWindowsTest, ShowMakesTheThreeWindowsOnceAndFillsOnlyAHiddenWindow) {
    TOptForm* form = windows->ShowOptions();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_NE(qobject_cast<TAboutBoxRus*>(windows->AboutBox()), nullptr);
    ASSERT_NE(qobject_cast<TLegendForm*>(windows->LegendForm()), nullptr);
    EXPECT_FALSE(windows->LegendForm()->isVisible());
    OptFormControls controls(*form);
    EXPECT_GT(controls.SkinsList->model()->rowCount(), 1); // filled: <none> and big.gif

    EXPECT_EQ(windows->ShowOptions(), form);
    EXPECT_EQ(controls.Scans(), 0); // a visible window is only given the focus

    // The legend starts hidden and LegOffButton toggles it; the next test presses it three times
    // to see it shown, restored from minimised, then hidden.
    OptFormControls(*form).LegOffButton->click();
    EXPECT_TRUE(windows->LegendForm()->isVisible());
}

TEST_F(OptionsWindowsTest, AMinimisedLegendComesBackNormalAndAnOpenAboutBoxToTheFront) {
    TOptForm* form = windows->ShowOptions();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QWidget* legend = windows->LegendForm();
    OptFormControls(*form).LegOffButton->click();
    ASSERT_TRUE(legend->isVisible());
    legend->showMinimized();
    ASSERT_TRUE(test::WaitFor([&] { return legend->isMinimized(); }, 2000));
    OptFormControls(*form).LegOffButton->click();
    EXPECT_TRUE(legend->isVisible());
    EXPECT_FALSE(legend->isMinimized()) << "the legend stayed minimised";
    OptFormControls(*form).LegOffButton->click();
    EXPECT_FALSE(legend->isVisible());

    // With the about box open (and minimised behind the user's back), showing the options
    // again brings the about box back and makes it the active window.
    QDialog* about = windows->AboutBox();
    bool checked = false;
    // The checks run from a zero-delay timer because About1->trigger() below opens the about box
    // in a modal loop and returns only once it closes. The lambda runs inside that loop and ends
    // it with reject().
    QTimer::singleShot(0, about, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(about));
        about->showMinimized();
        QApplication::setActiveWindow(form);
        EXPECT_EQ(windows->ShowOptions(), form);
        EXPECT_FALSE(about->isMinimized());
        EXPECT_TRUE(test::WaitFor([&] { return about->isActiveWindow(); }, 2000))
            << "the about box is not in front";
        checked = true;
        about->reject();
    });
    QTimer deadline; // never let a modal loop hang the suite
    deadline.setSingleShot(true);
    // If the lambda never reaches reject(), done(-1) ends the dialog after five seconds, and
    // checked stays false so the test fails.
    QObject::connect(&deadline, &QTimer::timeout, about, [about] { about->done(-1); });
    deadline.start(5000);
    OptFormControls(*form).About1->trigger();
    EXPECT_TRUE(checked);
}

TEST_F(OptionsWindowsTest, ClosingDestroysAllThreeAndTheNextShowMakesThemAnew) {
    QPointer<TOptForm> form = windows->ShowOptions();
    QPointer<QDialog> about = windows->AboutBox();
    QPointer<QWidget> legend = windows->LegendForm();
    form->close();
    EXPECT_EQ(windows->OptForm(), nullptr);
    EXPECT_EQ(windows->AboutBox(), nullptr);
    EXPECT_EQ(windows->LegendForm(), nullptr);
    // Closing applies exactly once and clears all three accessors at once, before any deferred
    // deletion has run.
    EXPECT_EQ(applies, 1);
    // The QPointers are expected to read null only after Settle, so the windows are deleted after
    // close() returns, not inside it.
    Settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(about.isNull());
    EXPECT_TRUE(legend.isNull());

    TOptForm* again = windows->ShowOptions();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(windows->LegendForm(), nullptr);
    EXPECT_TRUE(again->isVisible());
}

TEST_F(OptionsWindowsTest, OkStoresTheShownSkinInTheSettings) {
    clock = store->OwnSkinsDir() + "/big.gif";
    TOptForm* form = windows->ShowOptions();
    const QModelIndexList selected =
        OptFormControls(*form).SkinsList->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), "big.gif");
    // The gap control is set to 400, but the store is expected to hold 200, so OK does not write
    // the control's value through unchanged.
    OptFormControls(*form).uiLeftGap->SetValue(400);
    OptFormControls(*form).OKButton->click();
    EXPECT_EQ(store->CurrentSkin().Value, store->OwnSkinsDir() + "/big.gif");
    EXPECT_EQ(store->LeftGap().Value, 200);
    EXPECT_EQ(clock, store->OwnSkinsDir() + "/big.gif");
}

TEST_F(OptionsWindowsTest, TheMainWindowsEndTakesOpenWindowsAlong) {
    QPointer<TOptForm> form = windows->ShowOptions();
    QPointer<QWidget> legend = windows->LegendForm();
    // Resetting main is the only step taken: the form and the legend must be gone with it, with no
    // close call.
    main.reset();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(legend.isNull());
}

} // namespace
} // namespace lumora
