/*
 * Tests TOptForm, the options window, against FakeHost, which records clock previews, stores and
 * applies instead of touching a real clock or settings store. The fixture makes a scratch
 * directory with a player directory holding the Metal and Wood skin folders, and an own directory
 * holding big.gif and an empty Blue folder; the stored skin is Metal. Open builds the form on the
 * host, swaps its link opener for a recorder, fills the controls from the stored settings, shows
 * the window and lets events settle. Tests then drive the controls through TOptFormTestAccess and
 * check the host's counters and the skin list. The form is held in a QPointer, so a null pointer
 * shows that closing destroyed it.
 */
#include "TOptForm.h"

#include "DownloadSites.h"
#include "MessageBoxCloser.h"
#include "QtWait.h"
#include "ScratchDirectory.h"
#include "SkinsListModel.h"
#include "TDirMon.h"
#include "TOptFormTestAccess.h"
#include "TOptionsHost.h"
#include "TSpinEdit.h"
#include "Texts.h"
#include "ui_optform.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumora {
namespace {

using test::ScratchDirectory;
using test::Settle;
using test::WaitFor;

// Stands in for the main window and the settings store: the clock is a path, the store a set of
// values, and ApplySettings puts the stored skin back on the clock as the real one does.
class FakeHost final : public TOptionsHost {
public:
    // The path the clock shows; clockChanges keeps each value a successful preview set, in order.
    std::string clock;
    TOptionsValues stored;
    std::string own;
    LinkAddresses addresses;
    std::vector<std::string> clockChanges;
    int fits = 0;
    int applies = 0;
    int stores = 0;
    // Each flag makes the matching call throw a fixed text, for the error handling tests.
    bool failPreview = false;
    bool failStore = false;
    bool failApply = false;

    std::string ClockSkinPath() const override { return clock; }
    // On failure it throws before any change, so neither clock nor clockChanges shows the failed
    // preview.
    void SetClockSkinPath(const std::string& path) override {
        if (failPreview) {
            throw std::runtime_error("cannot decode");
        }
        clock = path;
        clockChanges.push_back(path);
    }
    void FitToClock() override { ++fits; }
    // Putting the stored skin back on the clock lets tests see that Cancel undoes a preview;
    // atStart must be false, since the form never applies settings as at startup.
    void ApplySettings(bool atStart) override {
        EXPECT_FALSE(atStart);
        if (failApply) {
            throw std::runtime_error("Failed to create key Options");
        }
        ++applies;
        clock = stored.currentSkin;
    }
    TOptionsValues LoadOptions() override { return stored; }
    // A failing store leaves stored and the stores count unchanged.
    void StoreOptions(const TOptionsValues& v) override {
        if (failStore) {
            throw std::runtime_error("Failed to set data for 'ShowDate'");
        }
        ++stores;
        stored = v;
    }
    std::string OwnSkinsDir() const override { return own; }
    LinkAddresses Addresses() const override { return addresses; }
    std::vector<std::string> installed; // installed skins folders, after `own`
    // The own directory always comes first, followed by any installed folders in order.
    std::vector<std::string> OwnSkinsDirs() const override {
        std::vector<std::string> dirs{own};
        dirs.insert(dirs.end(), installed.begin(), installed.end());
        return dirs;
    }
};

// Members are initialised in declaration order, so root exists before player and own call MakeDir
// on it; moving root below them would break the fixture.
struct OptFormTest : testing::Test {
    ScratchDirectory root;
    std::string player = root.MakeDir("player");
    std::string own = root.MakeDir("own");
    FakeHost host;
    QPointer<TOptForm> form;
    std::vector<std::string> opened;

    void SetUp() override {
        // Player skins are folders holding numbers.bmp; the own directory holds a single picture
        // and a folder, and the list shows both kinds.
        root.Write("player/Metal/numbers.bmp", "BM");
        root.Write("player/Wood/numbers.bmp", "BM");
        root.Write("own/big.gif", "BM");
        root.MakeDir("own/Blue");
        host.own = own;
        host.stored.lumoraDirectory = player;
        // Folder skins are stored with a trailing slash, and the clock starts on the same path, so
        // opening finds the skin the clock shows.
        host.stored.currentSkin = player + "/Metal/";
        host.clock = host.stored.currentSkin;
    }
    // The QPointer is null once the form has destroyed itself, so this only deletes a window a
    // test left open.
    void TearDown() override { delete form.data(); }

    // ShowOptions for a fresh window.
    void Open() {
        form = new TOptForm(host);
        // Site links are recorded in opened instead of being opened.
        form->SetLinkOpener([this](const std::string& url) { opened.push_back(url); });
        form->SettingsToOptions();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        Settle();
    }
    Ui::OptForm& U() { return TOptFormTestAccess::Controls(*form); }
    QModelIndex Item(const QString& caption) {
        // Returns an invalid index when no row has the caption, so isValid tells whether an entry
        // is listed.
        const int row = TOptFormTestAccess::SkinsModel(*form).FindCaption(caption);
        return row < 0 ? QModelIndex() : U().SkinsList->model()->index(row, 0);
    }
    QString Selected() {
        const auto s = U().SkinsList->selectionModel()->selectedIndexes();
        return s.isEmpty() ? QString() : s.first().data().toString();
    }
    int Count() { return U().SkinsList->model()->rowCount(); }
    // A row outside the viewport has a visualRect outside it too, so the list is scrolled first or
    // the click would land elsewhere.
    void Click(const QModelIndex& item) {
        ASSERT_TRUE(item.isValid());
        QListView* list = U().SkinsList;
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        Settle();
    }
};

TEST_F(OptFormTest, OpeningSelectsTheClocksSkinWithoutTouchingTheClock) {
    Open();
    EXPECT_EQ(Count(), 5); // <none>, Metal, Wood, big.gif, Blue
    EXPECT_EQ(Selected(), "Metal");
    // Selecting the clock's skin on opening must not preview it again.
    EXPECT_TRUE(host.clockChanges.empty());
    EXPECT_EQ(U().Pages->currentWidget(), U().Skins);
    EXPECT_EQ(QApplication::focusWidget(), U().SkinsList);
    EXPECT_EQ(form->windowTitle(), "Lumora clock");
    EXPECT_TRUE(U().StatusBar1->currentMessage().isEmpty());
}

TEST_F(OptFormTest, BuiltInDigitsSelectNothing) {
    host.stored.currentSkin.clear();
    host.clock.clear();
    Open();
    // An empty stored skin means built-in digits, which select no row.
    EXPECT_TRUE(Selected().isEmpty());
    // Taking the focus must not pick an entry by itself either.
    U().SkinsList->setFocus();
    Settle();
    EXPECT_TRUE(host.clockChanges.empty());
}

TEST_F(OptFormTest, BuiltInDigitsLeaveEveryRowLookingUnselected) {
    host.stored.currentSkin.clear();
    host.clock.clear();
    root.Write("own/A caption far wider than the first row's.gif", "BM");
    Open();
    QListView* list = U().SkinsList;
    list->setFocus();
    Settle();
    ASSERT_TRUE(list->hasFocus());
    // Neither a selection nor a focus frame: right of its caption, the first row shows the
    // list's background only (a frame or a highlight would run through there).
    const QModelIndex none = Item("<none>");
    ASSERT_TRUE(none.isValid());
    const QImage shot = list->viewport()->grab().toImage();
    const QRect row = list->visualRect(none);
    const QRgb base = list->palette().color(QPalette::Base).rgb();
    // The caption ends after the icon, a 12-pixel allowance and the caption's own advance; every
    // pixel from there to the row's right edge must be the Base colour.
    const int textEnd = row.left() + list->iconSize().width() + 12 +
                        list->fontMetrics().horizontalAdvance(QStringLiteral("<none>"));
    // Without room to the right of the caption there would be nothing to inspect, and the check
    // would pass for no reason.
    ASSERT_LT(textEnd, row.right());
    int marked = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = textEnd; x <= row.right(); ++x) {
            if (shot.pixel(x, y) != base) {
                ++marked;
            }
        }
    }
    EXPECT_EQ(marked, 0) << "the first row is drawn with a frame or a highlight";
}

TEST_F(OptFormTest, EveryCaptionShowsWholeInColumnsOfTheWidestCaption) {
    for (const char* name : {"Aqua Chrome Deluxe.bmp", "Black Glass Edition.gif",
                             "Classic Green LCD.bmp", "A very long skin name, longer still.gif"}) {
        root.Write(std::string("own/") + name, "BM");
    }
    for (int i = 1; i <= 20; ++i) {
        root.MakeDir("own/b" + std::to_string(i));
    }
    Open();
    QListView* list = U().SkinsList;
    // The option copies the list's font, icon size and layout, so the delegate's size hint is the
    // width each caption needs when drawn at its natural size.
    QStyledItemDelegate natural;
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.decorationSize = list->iconSize();
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    int width = -1;
    for (int row = 0; row < Count(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        SCOPED_TRACE(index.data().toString().toStdString());
        const QRect cell = list->visualRect(index);
        // Each cell must fit both the delegate's hint and the icon plus the caption text, so no
        // caption is cut short.
        EXPECT_GE(cell.width(), natural.sizeHint(option, index).width());
        EXPECT_GE(cell.width(), list->iconSize().width() +
                                    list->fontMetrics().horizontalAdvance(index.data().toString()));
        if (width < 0) {
            // The first row sets the width that every other row must match.
            width = cell.width();
        }
        EXPECT_EQ(cell.width(), width) << "columns of one width";
    }
    // The columns run off to the right: the list scrolls sideways, and the last column can be
    // brought into view whole.
    QScrollBar* bar = list->horizontalScrollBar();
    // A maximum above zero means the columns are wider than the viewport.
    EXPECT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    Settle();
    const QRect last = list->visualRect(list->model()->index(Count() - 1, 0));
    // At the far right of the scroll, the last column's right edge lies inside the viewport, so it
    // shows whole.
    EXPECT_LE(last.right(), list->viewport()->width());
}

TEST_F(OptFormTest, ClickPreviewsAndCancelRestoresTheStoredSkin) {
    Open();
    Click(Item("big.gif"));
    // One click gives exactly one preview and one fit of the window to the clock.
    ASSERT_EQ(host.clockChanges.size(), 1u);
    EXPECT_EQ(host.clock, own + "/big.gif");
    EXPECT_EQ(host.fits, 1);

    Click(Item("<none>"));
    EXPECT_EQ(host.clock, "");

    U().CancelButton->click();
    Settle();
    EXPECT_EQ(host.stores, 0);
    // Cancel stores nothing but applies once; through FakeHost that puts the stored Metal skin
    // back on the clock.
    EXPECT_EQ(host.applies, 1);
    EXPECT_EQ(host.clock, player + "/Metal/");
    EXPECT_TRUE(form.isNull()); // destroyed once its close was handled
}

TEST_F(OptFormTest, OkStoresTheControlsAndTheSkinShown) {
    Open();
    Click(Item("Blue"));
    U().PMAMFormat->setChecked(true);
    U().uiLeftGap->SetValue(400);
    U().uiTopGap->SetValue(7);
    U().SelectSkinMethod->setCurrentIndex(2);
    U().OKButton->click();
    Settle();
    ASSERT_EQ(host.stores, 1);
    EXPECT_EQ(host.stored.currentSkin, own + "/Blue/");
    EXPECT_TRUE(host.stored.ampmTimeFormat);
    // The form passes 400 through unchanged, and the fake stores whatever it gets; any limit
    // belongs to the real store.
    EXPECT_EQ(host.stored.leftGap, 400); // the store holds it to 200
    EXPECT_EQ(host.stored.topGap, 7);
    EXPECT_EQ(host.stored.selectSkinMethodIndex, 2);
    EXPECT_EQ(host.stored.lumoraDirectory, player);
    EXPECT_EQ(host.applies, 1);
    EXPECT_EQ(host.clock, own + "/Blue/");
    EXPECT_TRUE(form.isNull());
}

TEST_F(OptFormTest, ApplyStoresAndStaysOpenAndALaterCancelKeepsIt) {
    Open();
    Click(Item("Wood"));
    U().ApplyButton->click();
    Settle();
    EXPECT_EQ(host.stores, 1);
    EXPECT_EQ(host.applies, 1);
    EXPECT_EQ(host.stored.currentSkin, player + "/Wood/");
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());

    QTest::keyClick(form, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(host.stores, 1);
    // Escape cancels, which applies again; since Apply already stored Wood, the clock keeps Wood
    // rather than going back to Metal.
    EXPECT_EQ(host.applies, 2);
    EXPECT_EQ(host.clock, player + "/Wood/");
    EXPECT_TRUE(form.isNull());
}

TEST_F(OptFormTest, EnterInTheListPressesOk) {
    Open();
    Click(Item("Wood"));
    // The click must leave focus in the list, or the Return key would go to another control.
    ASSERT_EQ(QApplication::focusWidget(), U().SkinsList);
    QTest::keyClick(U().SkinsList, Qt::Key_Return);
    Settle();
    EXPECT_EQ(host.stores, 1);
    EXPECT_EQ(host.stored.currentSkin, player + "/Wood/");
    EXPECT_TRUE(form.isNull());
}

TEST_F(OptFormTest, TypingInTheDirectoryRescansEachKeystrokeWithoutPreview) {
    root.Write("other/Zinc/numbers.bmp", "BM");
    Open();
    const int before = TOptFormTestAccess::Scans(*form);
    QLineEdit* edit = U().LumoraDirectory;
    edit->setFocus();
    // With the old text selected, the first keystroke replaces it, so the edit ends up holding
    // exactly the target path.
    edit->selectAll();
    const QString target = QString::fromStdString(root / "other");
    QTest::keyClicks(edit, target);
    Settle();
    // One rescan per keystroke: a 40-character path gives 40 rescans.
    EXPECT_EQ(TOptFormTestAccess::Scans(*form) - before, target.size());
    EXPECT_TRUE(Item("Zinc").isValid());
    EXPECT_FALSE(Item("Metal").isValid());
    EXPECT_TRUE(host.clockChanges.empty());
    // The stored skin is not in the new directory: nothing stays selected.
    EXPECT_TRUE(Selected().isEmpty());
}

TEST_F(OptFormTest, PreviewErrorsAreSwallowed) {
    Open();
    host.failPreview = true;
    Click(Item("big.gif"));
    // The failed preview is not shown, and the clock keeps its skin; the next click previews
    // normally.
    EXPECT_EQ(host.clock, player + "/Metal/");
    host.failPreview = false;
    Click(Item("Blue"));
    EXPECT_EQ(host.clock, own + "/Blue/");
}

// The settings store's errors stop in the button and close handlers: each is shown once and
// the window stays open, so nothing is lost; once the store works again the window closes.
TEST_F(OptFormTest, StoreErrorsAreShownAndKeepTheWindowOpen) {
    Open();
    // Shown() joins the texts of the boxes seen so far with " | ", so each check below also proves
    // that no box appeared twice.
    test::MessageBoxCloser boxes;
    host.failStore = true;
    U().OKButton->click();
    EXPECT_EQ(boxes.Shown(), "Failed to set data for 'ShowDate'");
    U().ApplyButton->click();
    EXPECT_EQ(boxes.Shown(),
              "Failed to set data for 'ShowDate' | Failed to set data for 'ShowDate'");
    host.failStore = false;
    host.failApply = true;
    // With the store working, Cancel calls ApplySettings, which now fails; the window must still
    // stay open.
    U().CancelButton->click();
    EXPECT_EQ(boxes.Shown(),
              "Failed to set data for 'ShowDate' | Failed to set data for 'ShowDate' | "
              "Failed to create key Options");
    Settle();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    host.failApply = false;
    U().CancelButton->click();
    Settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(boxes.shown.size(), 3);
}

TEST_F(OptFormTest, APictureCopiedInIsListedAfterOneRescanForTheBurst) {
    Open();
    ASSERT_TRUE(TOptFormTestAccess::DirMon2(*form).Running());
    for (int i = 0; i < 5; ++i) {
        root.Write("own/new" + std::to_string(i) + ".gif", "BM");
        QTest::qWait(50);
    }
    // Five pictures written 50 ms apart arrive as one burst of changes.
    ASSERT_TRUE(WaitFor([&] { return Item("new4.gif").isValid(); }))
        << "the new pictures never appeared";
    // The whole burst gives a single rescan, and the rescan keeps the selection without
    // previewing.
    EXPECT_EQ(TOptFormTestAccess::MonitorRescans(*form), 1);
    EXPECT_EQ(Selected(), "Metal");
    EXPECT_TRUE(host.clockChanges.empty());
}

TEST_F(OptFormTest, DateCheckBoxEnablesThePositionButtons) {
    host.stored.showDate = true;
    // posDate false shows as BottomDate checked, so posDate true stands for LeftDate.
    host.stored.posDate = false;
    Open();
    EXPECT_TRUE(U().LeftDate->isEnabled());
    EXPECT_TRUE(U().BottomDate->isChecked());
    U().ShowDate->click();
    EXPECT_FALSE(U().LeftDate->isEnabled());
    EXPECT_FALSE(U().BottomDate->isEnabled());
    EXPECT_TRUE(U().BottomDate->isChecked());
    U().LeftDate->setChecked(true);
    U().ApplyButton->click();
    EXPECT_FALSE(host.stored.showDate);
    // The position is taken from LeftDate even while the buttons are disabled.
    EXPECT_TRUE(host.stored.posDate); // stored from LeftDate whether enabled or not
    U().ShowDate->click();
    EXPECT_TRUE(U().BottomDate->isEnabled());
}

TEST_F(OptFormTest, FillingShowsEverySetting) {
    TOptionsValues& v = host.stored;
    v.autoRun = false;
    v.showTrayIcon = false;
    v.ampmTimeFormat = true;
    v.leftGap = 11;
    v.rightGap = 12;
    v.topGap = 13;
    v.bottomGap = 14;
    v.fadeIn = true;
    v.selectSkinMethodIndex = 1;
    Open();
    EXPECT_FALSE(U().LoadAtStartup->isChecked());
    EXPECT_FALSE(U().ShowTrayIcon->isChecked());
    EXPECT_TRUE(U().PMAMFormat->isChecked());
    EXPECT_EQ(U().uiLeftGap->Value(), 11);
    EXPECT_EQ(U().uiRightGap->Value(), 12);
    EXPECT_EQ(U().uiTopGap->Value(), 13);
    EXPECT_EQ(U().uiBottomGap->Value(), 14);
    EXPECT_TRUE(U().uiFadeIn->isChecked());
    // The fade-in box keeps its stored state but is not shown.
    EXPECT_FALSE(U().uiFadeIn->isVisible());
    EXPECT_EQ(U().SelectSkinMethod->currentText(), "Менять skin на случайный каждый час");
    EXPECT_EQ(U().LumoraDirectory->text().toStdString(), player);
    // Storing what was shown gives the same values back.
    U().ApplyButton->click();
    TOptionsValues expected = v;
    EXPECT_EQ(host.stored, expected);
}

TEST_F(OptFormTest, SideListShowsThePageOfTheEntry) {
    Open();
    const struct {
        int row;
        QWidget* page;
    } cases[] = {{2, U().Appear}, {1, U().Adv}, {0, U().Skins}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QListWidget* side = U().ListView;
        QTest::mouseClick(side->viewport(), Qt::LeftButton, {},
                          side->visualItemRect(side->item(c.row)).center());
        EXPECT_EQ(U().Pages->currentWidget(), c.page);
    }
}

TEST_F(OptFormTest, DownloadMenuOpensItsSitesBelowTheButton) {
    // Each line maps a site's key to its address, as Read parses them.
    host.addresses.Read("official-site = https://one.example/\n"
                        "dazar-3-ivizovidav = https://two.example/\n"
                        "all-for-lumora = https://three.example/\n"
                        "lumora-skins = http://four.example/\n"
                        "vedav-azevu = https://five.example/x\n");
    Open();
    QMenu* menu = TOptFormTestAccess::DownloadPopup(*form);
    const auto actions = menu->actions();
    const auto sites = DownloadSites();
    // The menu has one action per site, in DownloadSites order, with the caption given by Text.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(sites.size()));
    for (std::size_t i = 0; i < sites.size(); ++i) {
        EXPECT_EQ(actions[i]->text().toStdString(), Text(sites[i].caption));
        EXPECT_TRUE(actions[i]->isEnabled());
        actions[i]->trigger();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://one.example/", "https://two.example/",
                                                "https://three.example/", "http://four.example/",
                                                "https://five.example/x"}));
    U().DownloadBtn->click();
    ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    // The menu opens at the button's bottom-left corner: one pixel above its lower edge, mapped to
    // screen coordinates.
    EXPECT_EQ(menu->pos(), U().DownloadBtn->mapToGlobal(QPoint(0, U().DownloadBtn->height() - 1)));
    menu->hide();
}

// A site without an address is greyed out and opens nothing, whatever triggers it.
TEST_F(OptFormTest, DownloadSitesWithoutAnAddressAreDisabled) {
    // Only two keys are given, and one of them has a value that is not an address, so just one
    // site has a usable address.
    host.addresses.Read("lumora-skins = https://four.example/\nofficial-site = nonsense\n");
    Open();
    const auto actions = TOptFormTestAccess::DownloadPopup(*form)->actions();
    // All five sites are listed whether or not they have an address.
    ASSERT_EQ(actions.size(), 5);
    for (qsizetype i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        // Index 3 is the site whose address is given; triggering each action must open only that
        // one.
        EXPECT_EQ(actions[i]->isEnabled(), i == 3);
        actions[i]->trigger();
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://four.example/"});
}

TEST_F(OptFormTest, LegendButtonTogglesTheLegendAndClosingHidesIt) {
    QWidget legend;
    Open();
    form->SetLegend(&legend);
    // The first click shows the legend, the second hides it, and the third shows it again before
    // the close.
    U().LegOffButton->click();
    EXPECT_TRUE(legend.isVisible());
    U().LegOffButton->click();
    EXPECT_FALSE(legend.isVisible());
    U().LegOffButton->click();
    form->close();
    // Closing the form hides the legend even though the button left it shown.
    EXPECT_FALSE(legend.isVisible());
}

TEST_F(OptFormTest, BrowseButtonPutsTheChosenFolderIntoTheEditBox) {
    root.Write("picked/Iron/numbers.bmp", "BM");
    Open();
    std::string answer;
    int runs = 0;
    // The picker must be given the form as its owner; an empty answer stands for a cancelled
    // dialog.
    form->SetFolderPicker([&](QWidget* owner) {
        EXPECT_EQ(owner, form.data());
        ++runs;
        return answer;
    });
    U().BitBtn1->click();
    // A cancelled pick leaves the edit box as it was.
    EXPECT_EQ(U().LumoraDirectory->text().toStdString(), player); // cancelled
    answer = root / "picked";
    U().BitBtn1->click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(U().LumoraDirectory->text().toStdString(), answer);
    // The picked folder is scanned at once, with no preview.
    EXPECT_TRUE(Item("Iron").isValid());
    EXPECT_TRUE(host.clockChanges.empty());
}

TEST_F(OptFormTest, MissingPlayerDirectoryIsNotWatchedAndClosesCleanly) {
    host.stored.lumoraDirectory = root / "gone";
    Open();
    // The missing player directory is not watched, but the own directory still is.
    EXPECT_FALSE(TOptFormTestAccess::DirMon1(*form).Running());
    EXPECT_TRUE(TOptFormTestAccess::DirMon2(*form).Running());
    EXPECT_EQ(Count(), 3); // <none>, big.gif, Blue
    form->close();
    Settle();
    EXPECT_TRUE(form.isNull());
}

TEST_F(OptFormTest, OpeningScrollsTheSelectedSkinIntoView) {
    // Far more pictures than the list shows at once; the clock's skin sorts last.
    for (int i = 0; i < 400; ++i) {
        // Numbering from 1000 gives every name four digits, so sorting by text keeps numeric order
        // and p1399 sorts last.
        root.Write("own/p" + std::to_string(1000 + i) + ".gif", "BM");
    }
    host.stored.currentSkin = own + "/p1399.gif";
    host.clock = host.stored.currentSkin;
    Open();
    const QModelIndex current = Item("p1399.gif");
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(Selected(), "p1399.gif");
    QListView* list = U().SkinsList;
    // Polled for up to 2000 ms, until the row's rectangle overlaps the viewport.
    EXPECT_TRUE(WaitFor(
        [&] { return list->viewport()->rect().intersects(list->visualRect(current)); }, 2000))
        << "the current skin was left out of view";
    EXPECT_TRUE(host.clockChanges.empty());
}

TEST_F(OptFormTest, MonitorsKeepTheDirectoriesOfTheShowButRescanTheTypedOne) {
    root.Write("other/Zinc/numbers.bmp", "BM");
    Open();
    ASSERT_TRUE(TOptFormTestAccess::DirMon1(*form).Running());
    // Setting the text does not move the monitor, which keeps the player directory it was started
    // on.
    U().LumoraDirectory->setText(QString::fromStdString(root / "other"));
    EXPECT_EQ(TOptFormTestAccess::DirMon1(*form).Directory(), player);

    // The directory typed in is not watched: nothing rescans.
    root.Write("other/Iron/numbers.bmp", "BM");
    // A write in the typed directory gets 1.5 seconds in which no rescan may happen.
    QTest::qWait(1500);
    EXPECT_EQ(TOptFormTestAccess::MonitorRescans(*form), 0);
    EXPECT_FALSE(Item("Iron").isValid());

    // A change in the directory watched since the show rescans, and reads the typed directory.
    root.MakeDir("player/Copper");
    // A change in the watched player directory rescans, and the rescan reads the typed directory:
    // Iron appears and Metal goes.
    ASSERT_TRUE(WaitFor([&] { return TOptFormTestAccess::MonitorRescans(*form) == 1; }))
        << "a change in the watched player directory never rescanned";
    EXPECT_TRUE(Item("Iron").isValid());
    EXPECT_FALSE(Item("Metal").isValid());

    // So does one in the program's own skins directory.
    root.Write("own/late.gif", "BM");
    // A change in the own skins directory adds one more rescan.
    ASSERT_TRUE(WaitFor([&] { return TOptFormTestAccess::MonitorRescans(*form) == 2; }));
    EXPECT_TRUE(Item("late.gif").isValid());
    EXPECT_TRUE(host.clockChanges.empty());
}

// Installed skins folders are listed with the user's own skins, previewed from their own folder,
// and watched like the others.
TEST_F(OptFormTest, InstalledSkinFoldersAreListedPreviewedAndWatched) {
    root.Write("usr/quillbeck/SKINS/amber.bmp", "BM");
    // big.gif also exists in the own directory, so the installed folder repeats a caption.
    root.Write("usr/quillbeck/SKINS/big.gif", "BM");
    host.installed = {root / "usr/quillbeck/SKINS"};
    Open();
    EXPECT_TRUE(Item("amber.bmp").isValid());

    Click(Item("amber.bmp"));
    ASSERT_TRUE(WaitFor([&] { return !host.clockChanges.empty(); }));
    // The preview uses the installed folder's own path, not the own directory's.
    EXPECT_EQ(host.clockChanges.back(), root / "usr/quillbeck/SKINS/amber.bmp");

    root.Write("usr/quillbeck/SKINS/late.gif", "BM");
    // The installed folder is watched too: a new file there gives one rescan.
    ASSERT_TRUE(WaitFor([&] { return TOptFormTestAccess::MonitorRescans(*form) == 1; }))
        << "a change in the installed skins folder never rescanned";
    EXPECT_TRUE(Item("late.gif").isValid());
}

} // namespace
} // namespace lumora
