// Every text of every form shows whole, in every language: the options window with its three
// pages, the legend, the about box with its thanks panel, and the folder picker. Each control
// keeps the place and size its form gives it; the font (and the wording) must fit them.
#include "TextFit.h"
#include "QtWait.h"
#include "TAboutBoxRus.h"
#include "TLegendForm.h"
#include "TOptForm.h"
#include "TOptFormTestAccess.h"
#include "TOptionsHost.h"
#include "Texts.h"
#include "TmdURLLabel.h"
#include "ui_AboutBoxRus.h"
#include "ui_optform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>
#include <vector>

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
    std::string OwnSkinsDir() const override { return {}; }
};

// Each test runs once per language, its forms built after the language is chosen.
class TextFit : public testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        before_ = TextLanguage();
        SetTextLanguage(GetParam());
    }
    void TearDown() override { SetTextLanguage(before_); }

private:
    Language before_ = Language::ru;
};

std::vector<Language> AllLanguages() {
    std::vector<Language> languages;
    for (std::size_t i = 0; i < kLanguageCount; ++i)
        languages.push_back(static_cast<Language>(i));
    return languages;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, testing::ValuesIn(AllLanguages()),
                         [](const testing::TestParamInfo<Language>& info) {
                             return std::string(LanguageCode(info.param));
                         });

void ExpectWhole(const QWidget& form, const char* what) {
    SCOPED_TRACE(what);
    const QList<CutText> cuts = FindCutTexts(&form);
    for (const CutText& cut : cuts) {
        ADD_FAILURE() << Describe(cut).toStdString();
    }
}

// Every text of the program's language, as a form may show it.
std::set<QString> TableTexts(Language language) {
    std::set<QString> texts;
    for (const TextRow& row : TextTable()) {
        const std::string_view text = row.text[static_cast<std::size_t>(language)];
        texts.insert(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    texts.insert(QString::fromStdString(
        FormatText(Text(TextId::AboutVersion, language), {LUMORA_VERSION, LUMORA_PLATFORM})));
    return texts;
}

// Every text `root` shows (its title, labels, buttons, frames, lists, menus, memos) is one of
// the table's texts in `language`: none is missing, left from the form file or in another
// language. Link captions are addresses, not texts.
void ExpectTextsFromTheTable(const QWidget& root, Language language) {
    const std::set<QString> allowed = TableTexts(language);
    const auto check = [&](const QObject* owner, const QString& text) {
        EXPECT_TRUE(allowed.count(text))
            << owner->objectName().toStdString() << ": '" << text.toStdString() << "'";
    };
    check(&root, root.windowTitle());
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (qobject_cast<const TmdURLLabel*>(label) ||
            (label->text().isEmpty() && !label->pixmap().isNull()))
            continue;
        check(label, label->text());
    }
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty() && qobject_cast<const QToolButton*>(button))
            continue;
        check(button, button->text());
    }
    for (const QGroupBox* box : root.findChildren<QGroupBox*>())
        check(box, box->title());
    for (const QComboBox* combo : root.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            check(combo, combo->itemText(i));
    for (const QListWidget* list : root.findChildren<QListWidget*>())
        for (int i = 0; i < list->count(); ++i)
            check(list, list->item(i)->text());
    for (const QMenu* menu : root.findChildren<QMenu*>()) {
        if (!menu->title().isEmpty() || menu->parent() != &root)
            check(menu, menu->title());
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                check(action, action->text());
    }
    for (const QPlainTextEdit* memo : root.findChildren<QPlainTextEdit*>())
        check(memo, memo->toPlainText());
}

TEST_P(TextFit, EveryTextOfEveryFormComesFromTheTableInItsLanguage) {
    QuietHost host;
    TOptForm form(host);
    form.SettingsToOptions();
    ExpectTextsFromTheTable(form, GetParam());
    TLegendForm legend;
    ExpectTextsFromTheTable(legend, GetParam());
    TAboutBoxRus about;
    ExpectTextsFromTheTable(about, GetParam());
}

TEST_P(TextFit, EveryTextOfTheOptionsWindowAndItsPagesShowsWhole) {
    QuietHost host;
    TOptForm form(host);
    form.SettingsToOptions();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Ui::OptForm& u = TOptFormTestAccess::Controls(form);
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

TEST_P(TextFit, EveryTextOfTheLegendAndTheAboutBoxShowsWhole) {
    TLegendForm legend;
    legend.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&legend));
    ExpectWhole(legend, "legend");

    TAboutBoxRus about;
    // Addresses as long as a distributor might give them.
    LinkAddresses addresses;
    addresses.Read("author-mail = lumora.clock.author@example.org\n"
                   "home-page = https://www.example.org/lumora-clock/\n");
    about.SetAddresses(addresses);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    ExpectWhole(about, "about box");
    about.findChild<QWidget*>(QStringLiteral("SecretPanel"))->show();
    ExpectWhole(about, "about box with its thanks");
}

TEST_P(TextFit, TheFolderPickerShowsItsTitleAndTextsWhole) {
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
        EXPECT_EQ(dialog->windowTitle().toStdString(), Text(TextId::FolderPickerTitle));
        ExpectWhole(*dialog, "folder picker");
        seen = true;
        dialog->reject();
    });
    QTest::mouseClick(TOptFormTestAccess::Controls(form).BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace lumora
