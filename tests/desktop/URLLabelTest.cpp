/*
 * Tests the TmdURLLabel widget and the about box that uses it. FakeDesktop stands in for the
 * desktop through the static TmdURLLabel::SetDesktop hook: it answers HasDefaultHandler from a
 * settable set of content types and records every address opened. URLLabelTest installs it before
 * each test and removes it after. Its Click helper sends synthetic press, release and optional
 * double-click events at a fixed point in a widget. The label tests check look, clicks, tooltips
 * and plain text; the about-box tests check the form's layout, which links LinkAddresses lets
 * appear, and the thanks panel.
 */
#include "DesktopHandlers.h"
#include "TAboutBoxRus.h"
#include "TmdURLLabel.h"
#include "ui_AboutBoxRus.h" // generated for this target from src/resources/forms

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lumora {
namespace {

// Stands in for the desktop: answers per content type and records what it was asked to open.
struct FakeDesktop : DesktopHandlers {
    // By default both the web page type and the mail scheme have handlers. Tests clear or replace
    // the set before building labels, because a label asks at construction.
    std::set<std::string> handled{"text/html", "x-scheme-handler/mailto"};
    // This is mutable because OpenAddress is const yet must record each call.
    mutable std::vector<std::string> opened;

    bool HasDefaultHandler(const std::string& mimeType) const override {
        return handled.count(mimeType) > 0;
    }
    bool OpenAddress(const std::string& address) const override {
        opened.push_back(address);
        // Always reports success, so tests see only whether something was opened and what.
        return true;
    }
};

class URLLabelTest : public testing::Test {
protected:
    void SetUp() override { TmdURLLabel::SetDesktop(&desktop); }
    // Resets the hook to null, so no later test sees a desktop that no longer exists.
    void TearDown() override { TmdURLLabel::SetDesktop(nullptr); }

    // Events go straight to the widget through sendEvent, so no window needs to be shown. The
    // double-click path follows Qt's order: press, release, double-click, release.
    static void Click(QWidget& w, bool twice = false) {
        const QPointF at(2, 2);
        const QPointF global(w.mapToGlobal(QPoint(2, 2)));
        const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent e(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(&w, &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        if (twice) {
            send(QEvent::MouseButtonDblClick, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::NoButton);
        }
    }

    FakeDesktop desktop;
};

TEST_F(URLLabelTest, LinkLookAndPassiveLook) {
    TmdURLLabel link;
    EXPECT_TRUE(link.IsLink());
    EXPECT_TRUE(link.font().underline());
    // The link look is underlined, pure blue text with a pointing-hand cursor. The text is the web
    // placeholder.
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link.text(), QStringLiteral("www.example.com"));

    // With no handlers an Auto label is passive: no underline, a normal text colour and an arrow
    // cursor.
    desktop.handled.clear();
    TmdURLLabel passive;
    EXPECT_FALSE(passive.IsLink());
    EXPECT_FALSE(passive.font().underline());
    EXPECT_NE(passive.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(passive.cursor().shape(), Qt::ArrowCursor);
    // Writing a font keeps the look until the label type changes.
    TmdURLLabel::Look big = passive.PassiveFont();
    big.font.setPixelSize(30);
    passive.SetPassiveFont(big);
    EXPECT_NE(passive.font().pixelSize(), 30);
    passive.SetLabelType(TmdURLLabel::Link);
    passive.SetLabelType(TmdURLLabel::Auto);
    EXPECT_EQ(passive.font().pixelSize(), 30);
}

TEST_F(URLLabelTest, ClicksOpenTheTargetOnlyForLinks) {
    TmdURLLabel label;
    label.SetURL(QStringLiteral("someone@example.org"));
    label.SetLinkType(TmdURLLabel::mailto);
    int clicks = 0;
    QObject::connect(&label, &TmdURLLabel::Clicked, [&] { ++clicks; });
    // The mail link opens with its scheme whether or not the prefix is shown.
    Click(label);
    label.SetShowPrefix(true);
    EXPECT_EQ(label.text(), QStringLiteral("mailto:someone@example.org"));
    Click(label);
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"mailto:someone@example.org",
                                                        "mailto:someone@example.org"}));
    // A double click opens once more, not twice.
    Click(label, true);
    // The double click adds one open and one Clicked, making three of each.
    EXPECT_EQ(desktop.opened.size(), 3u);
    EXPECT_EQ(clicks, 3);

    label.SetLabelType(TmdURLLabel::Passive);
    Click(label);
    EXPECT_EQ(desktop.opened.size(), 3u);
    EXPECT_EQ(clicks, 4) << "a passive label still reports its clicks";

    desktop.handled.clear();
    // Link forces a link even when the desktop knows no handler. It then opens the web placeholder
    // with its scheme.
    TmdURLLabel forced;
    forced.SetLabelType(TmdURLLabel::Link);
    Click(forced);
    EXPECT_EQ(desktop.opened.back(), "http://www.example.com");
}

TEST_F(URLLabelTest, HintFollowsTheRulesAndToolTipsFromOutside) {
    TmdURLLabel label;
    // A tooltip set from outside is treated as the hint and survives a URL change.
    label.setToolTip(QStringLiteral("Send e-mail to author"));
    label.SetURL(QStringLiteral("someone@example.org"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Send e-mail to author"));
    label.SetShowHint(false);
    EXPECT_EQ(label.toolTip(), QString());
    label.SetShowHint(true);
    EXPECT_EQ(label.toolTip(), QStringLiteral("Send e-mail to author")) << "hidden, not lost";
    label.SetURLAsHint(true);
    EXPECT_EQ(label.toolTip(), QStringLiteral("someone@example.org"));
    label.SetShowHint(false);
    EXPECT_EQ(label.toolTip(), QString());
    // Turning URLAsHint off while hints are off clears the hint instead of restoring the earlier
    // one.
    label.SetURLAsHint(false);
    EXPECT_EQ(label.Hint(), QString());
}

TEST_F(URLLabelTest, AmpersandInCaptionShowsLiterally) {
    TmdURLLabel label;
    label.SetCaption(QStringLiteral("Tom & <b>Jerry</b>"));
    // The caption is shown as plain text, so '&' and tags appear literally. An explicit caption
    // also survives a URL change.
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), QStringLiteral("Tom & <b>Jerry</b>"));
    label.SetURL(QStringLiteral("www.example.org/x"));
    EXPECT_EQ(label.text(), QStringLiteral("Tom & <b>Jerry</b>"));
}

// The addresses a distributor would give the about box.
LinkAddresses TestAddresses() {
    // Reads lines of the form key = value: here a mail address with its scheme and a secure web
    // page.
    LinkAddresses addresses;
    addresses.Read(
        "author-mail = mailto:clock@example.org\nhome-page = https://example.org/clock/\n");
    return addresses;
}

TEST_F(URLLabelTest, AboutBoxFormAsDesigned) {
    TAboutBoxRus box;
    // Geometries, fonts and texts below match the form's design exactly, so any change to the form
    // must update them here.
    box.SetAddresses(TestAddresses());
    const Ui::AboutBoxRus& u = box.Form();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("О программе"));
    EXPECT_EQ(box.size(), QSize(385, 299));
    EXPECT_EQ(u.Panel1->geometry(), QRect(7, 6, 367, 241));
    EXPECT_EQ(u.ProgramIcon->geometry(), QRect(19, 21, 32, 32));
    EXPECT_EQ(u.Quillbeck->text(), QStringLiteral("LUMORA CLOCK"));
    EXPECT_TRUE(u.Quillbeck->font().bold());
    EXPECT_EQ(u.Quillbeck->font().pixelSize(), 21);
    // The version defined once for the build, and the system it was built for.
    EXPECT_EQ(u.Version->text(), QStringLiteral("Version " LUMORA_VERSION " for " LUMORA_PLATFORM));
    EXPECT_TRUE(u.Copyright->text().contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_EQ(u.Version->pos(), QPoint(114, 44));
    EXPECT_FALSE(u.RegisterMsg->text().isEmpty());
    EXPECT_TRUE(u.RegisterMsg->wordWrap());
    EXPECT_EQ(u.Label1->text(),
              QStringLiteral("Пожелания и замечания будут с благодарностью приняты по e-mail:"));
    EXPECT_EQ(u.Label2->text(), QStringLiteral("Последние версии доступны для скачивания здесь :"));
    EXPECT_EQ(u.OKButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(u.OKButton->isDefault());
    EXPECT_EQ(u.OKButton->geometry(), QRect(73, 257, 110, 30));
    EXPECT_EQ(u.Button1->text(), QStringLiteral("Благодарности..."));
    EXPECT_EQ(u.Button1->geometry(), QRect(196, 257, 110, 31));
    EXPECT_EQ(u.SecretPanel->geometry(), QRect(13, 65, 342, 169));
    EXPECT_TRUE(u.Memo1->isReadOnly());
    EXPECT_FALSE(u.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(box.font().pixelSize(), 11);

    // The links: mail and web, no prefix, hints from the form, link look.
    EXPECT_EQ(u.mdURLLabel1->LinkType(), TmdURLLabel::mailto);
    // The mailto scheme given in the addresses is stripped from the mail label. The web label
    // shows its full address because a secure scheme is kept.
    EXPECT_EQ(u.mdURLLabel1->text(), QStringLiteral("clock@example.org"));
    EXPECT_EQ(u.mdURLLabel1->URL(), QStringLiteral("clock@example.org"));
    EXPECT_EQ(u.mdURLLabel2->text(), QStringLiteral("https://example.org/clock/"));
    EXPECT_EQ(u.mdURLLabel1->toolTip(), QStringLiteral("Send e-mail to author"));
    EXPECT_EQ(u.mdURLLabel1->pos(), QPoint(154, 173));
    EXPECT_EQ(u.mdURLLabel2->LinkType(), TmdURLLabel::http);
    EXPECT_EQ(u.mdURLLabel2->toolTip(),
              QStringLiteral("Click and download the latest version of software"));
    EXPECT_EQ(u.mdURLLabel2->pos(), QPoint(134, 210));
    for (TmdURLLabel* l : {u.mdURLLabel1, u.mdURLLabel2}) {
        EXPECT_FALSE(l->ShowPrefix());
        EXPECT_FALSE(l->URLAsHint());
        EXPECT_TRUE(l->IsLink());
        EXPECT_TRUE(l->font().underline());
        EXPECT_EQ(l->font().pixelSize(), 11);
        EXPECT_EQ(l->width(), l->sizeHint().width()) << "sized to its text";
    }
    // Each click opens its target with the scheme, in click order.
    Click(*u.mdURLLabel2);
    Click(*u.mdURLLabel1);
    EXPECT_EQ(desktop.opened,
              (std::vector<std::string>{"https://example.org/clock/", "mailto:clock@example.org"}));
}

// Without addresses the box shows its texts and no link: nothing to click, nothing opened.
TEST_F(URLLabelTest, AboutBoxWithoutAddressesShowsNoLinks) {
    // An empty file gives no links, and a bare mail address still counts. A mail value that is not
    // an address and an ftp page are both rejected, so neither link shows.
    const struct {
        const char* file;
        bool mail;
        bool web;
    } cases[] = {
        {"", false, false},
        {"author-mail = clock@example.org", true, false},
        {"home-page = http://example.org/", false, true},
        {"author-mail = not an address\nhome-page = ftp://example.org/", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        desktop.opened.clear();
        LinkAddresses addresses;
        addresses.Read(c.file);
        TAboutBoxRus box;
        box.SetAddresses(addresses);
        // The box is shown and exposed, so isVisible reflects real visibility and not just the
        // hidden flag.
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const Ui::AboutBoxRus& u = box.Form();
        EXPECT_TRUE(u.Label1->isVisible());
        EXPECT_TRUE(u.Label2->isVisible());
        EXPECT_EQ(u.mdURLLabel1->isVisible(), c.mail);
        EXPECT_EQ(u.mdURLLabel2->isVisible(), c.web);
        EXPECT_EQ(u.mdURLLabel1->IsLink(), c.mail);
        EXPECT_EQ(u.mdURLLabel2->IsLink(), c.web);
        // OpenLink is called even on hidden labels. The number of opens must equal the number of
        // valid links, so a rejected address opens nothing.
        for (TmdURLLabel* l : {u.mdURLLabel1, u.mdURLLabel2})
            l->OpenLink();
        EXPECT_EQ(desktop.opened.size(), std::size_t(c.mail) + std::size_t(c.web));
    }
}

TEST_F(URLLabelTest, AboutBoxMailLinkKeepsTheWebAnswerOfItsConstruction) {
    // The form gives Caption, URL, then LinkType: the "@" of the address makes the label a
    // mail link before LinkType is read, so the desktop is asked about web pages only.
    struct Case {
        std::set<std::string> handled;
        bool links;
    } const cases[] = {{{"x-scheme-handler/mailto"}, false}, {{"text/html"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        // The handled set is replaced before the box is built, because labels ask at construction.
        // With only a mail handler both labels stay passive; with only a web handler both become
        // links.
        desktop.handled = c.handled;
        TAboutBoxRus box;
        box.SetAddresses(TestAddresses());
        for (TmdURLLabel* l : {box.Form().mdURLLabel1, box.Form().mdURLLabel2}) {
            SCOPED_TRACE(l->objectName().toStdString());
            EXPECT_EQ(l->HandlerAvailable(), c.links);
            EXPECT_EQ(l->IsLink(), c.links);
            EXPECT_EQ(l->font().underline(), c.links);
        }
        // The mail label keeps the mail type, even though its handler answer came from the web
        // query.
        EXPECT_EQ(box.Form().mdURLLabel1->LinkType(), TmdURLLabel::mailto);
    }
}

TEST_F(URLLabelTest, AboutBoxThanksPanelHidesTheTextsBeneathIt) {
    TAboutBoxRus box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.Form().Button1->click();
    QWidget* panel = box.Form().SecretPanel;
    // Something red beneath the panel, where the box's texts are.
    QWidget beneath(panel->parentWidget());
    beneath.setGeometry(panel->geometry());
    QPalette red = beneath.palette();
    red.setColor(QPalette::Window, Qt::red);
    beneath.setPalette(red);
    beneath.setAutoFillBackground(true);
    // stackUnder places the red widget just beneath the panel, so red can only show where the
    // panel leaves gaps in its own painting.
    beneath.stackUnder(panel);
    beneath.show();
    // grab renders the box into an image, so the pixel check reads what the box itself paints.
    const QImage shot = box.grab().toImage();
    // Wherever the memo does not cover it, the panel shows its own background only.
    const QRect area(panel->mapTo(&box, QPoint(0, 0)), panel->size());
    const QRect memo(box.Form().Memo1->mapTo(&box, QPoint(0, 0)), box.Form().Memo1->size());
    int foreign = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The memo's area is skipped because it paints its own content; any red elsewhere
            // inside the panel is counted.
            if (!memo.contains(x, y) && shot.pixel(x, y) == QColor(Qt::red).rgb()) {
                ++foreign;
            }
        }
    }
    EXPECT_EQ(foreign, 0) << "texts beneath the thanks panel show through";
}

TEST_F(URLLabelTest, AboutBoxThanksPanelTogglesAndIsHiddenOnReopen) {
    TAboutBoxRus box;
    QWidget* panel = box.Form().SecretPanel;
    // The panel starts hidden, and each click on Button1 toggles it.
    EXPECT_TRUE(panel->isHidden());
    box.Form().Button1->click();
    EXPECT_FALSE(panel->isHidden());
    box.Form().Button1->click();
    EXPECT_TRUE(panel->isHidden());

    // Shown modally: the thanks open, then Esc closes with the OK result.
    int closings = 0;
    // The queued task runs inside exec's modal loop. It opens the thanks panel, then reject closes
    // the box, which the test expects to report Accepted.
    QTimer::singleShot(0, &box, [&] {
        box.Form().Button1->click();
        EXPECT_FALSE(panel->isHidden());
        ++closings;
        box.reject();
    });
    QTimer deadline; // never let a modal loop hang the suite
    deadline.setSingleShot(true);
    // done(-1) ends a hung loop with a result that fails the Accepted check.
    QObject::connect(&deadline, &QTimer::timeout, &box, [&] { box.done(-1); });
    deadline.start(5000);
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(panel->isHidden()) << "closing hides the thanks";

    // On the second exec the panel must already be hidden, and OK closes the box with Accepted.
    QTimer::singleShot(0, &box, [&] {
        EXPECT_TRUE(panel->isHidden());
        box.Form().OKButton->click();
    });
    deadline.start(5000);
    EXPECT_EQ(box.exec(), QDialog::Accepted);
}

} // namespace
} // namespace lumora
