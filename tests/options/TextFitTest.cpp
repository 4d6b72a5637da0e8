// Every text of every form shows whole: the options window with its three pages, the legend,
// the about box with its thanks panel, and the folder picker. Each control keeps the place
// and size its form gives it; the font must fit them.
#include "TextFit.h"
#include "OptFormControls.h"
#include "QtWait.h"
#include "TAboutBoxRus.h"
#include "TLegendForm.h"
#include "TOptForm.h"
#include "TOptionsHost.h"
#include "ui_AboutBoxRus.h"
#include "ui_optform.h"

#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumora {
namespace {

class QuietHost final : public TOptionsHost {
public:
    std::string ClockSkinPath() const override { return {}; }
    void SetClockSkinPath(const std::string&) override {}
    void FitToClock() override {}
    void ApplySettings(bool) override {}
    TOptionsValues LoadOptions() override { return {}; }
    void StoreOptions(const TOptionsValues&) override {}
    std::vector<std::string> OwnSkinsDirs() const override { return {}; }
    bool ClockHasMarkerGlyphs() const override { return false; }
    void KeepShownSkin() override {}
    void RestoreShownSkin() override {}
};

void ExpectWhole(const QWidget& form, const char* what) {
    SCOPED_TRACE(what);
    const QList<CutText> cuts = FindCutTexts(&form);
    for (const CutText& cut : cuts) {
        ADD_FAILURE() << Describe(cut).toStdString();
    }
}

TEST(TextFit, EveryTextOfTheOptionsWindowAndItsPagesShowsWhole) {
    QuietHost host;
    TOptForm form(host);
    form.SettingsToOptions();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    OptFormControls u(form);
    for (QWidget* page : {u.Skins, u.Appear, u.Adv}) {
        u.Pages->setCurrentWidget(page);
        ExpectWhole(form, page->objectName().toUtf8().constData());
    }
    // The side list's icons stand centred over their captions, and both inside the panel's
    // frame, where the panel shows them.
    QListWidget* side = u.ListView;
    const QRect inside = u.ScrollPanel->contentsRect();
    const QFontMetrics fm(side->font());
    for (int i = 0; i < side->count(); ++i) {
        const QListWidgetItem* item = side->item(i);
        SCOPED_TRACE(item->text().toStdString());
        const QRect cell = side->visualItemRect(item);
        const int captionWidth = fm.horizontalAdvance(item->text());
        const QRect caption(cell.center().x() - captionWidth / 2, cell.top(), captionWidth, 1);
        const QRect icon(cell.center().x() - 16, cell.top(), 32, 32);
        for (const QRect& r : {caption, icon}) {
            const QRect inPanel(side->mapTo(u.ScrollPanel, r.topLeft()), r.size());
            EXPECT_GE(inPanel.left(), inside.left());
            EXPECT_LE(inPanel.right(), inside.right());
        }
        EXPECT_LE(captionWidth, cell.width());
        // Drawn where it is measured: the icon's pixels are centred in the cell.
        const QImage shot = side->viewport()->grab().toImage();
        int left = cell.right(), right = cell.left();
        const QRgb background = side->palette().color(QPalette::Base).rgb();
        for (int x = cell.left(); x <= cell.right(); ++x) {
            for (int y = cell.top(); y < cell.top() + 36 && y <= cell.bottom(); ++y) {
                if (x >= 0 && x < shot.width() && y >= 0 && y < shot.height() &&
                    shot.pixel(x, y) != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_LE(left, right) << "no icon drawn";
        EXPECT_LE(std::abs((left + right) / 2 - cell.center().x()), 2);
    }
}

TEST(TextFit, EveryTextOfTheLegendAndTheAboutBoxShowsWhole) {
    TLegendForm legend;
    legend.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&legend));
    ExpectWhole(legend, "legend");

    TAboutBoxRus about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    ExpectWhole(about, "about box");
    about.findChild<QWidget*>(QStringLiteral("SecretPanel"))->show();
    ExpectWhole(about, "about box with its thanks");
}

TEST(TextFit, TheFolderPickerShowsItsTitleAndTextsWhole) {
    QuietHost host;
    TOptForm form(host);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The picker runs modally: look at it once it is up, then cancel it.
    bool seen = false;
    QTimer::singleShot(0, &form, [&] {
        ASSERT_TRUE(test::WaitFor(
            [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, 3000));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Укажите каталог с Lumora skins :"));
        ExpectWhole(*dialog, "folder picker");
        seen = true;
        dialog->reject();
    });
    QTest::mouseClick(OptFormControls(form).BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace lumora
