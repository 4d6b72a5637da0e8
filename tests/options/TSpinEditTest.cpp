/*
 * Drives a TSpinEdit inside a shown window through its setters, typed keys, step buttons, arrow
 * keys, focus changes and a held mouse button, and checks its text, value and beeped signal. The
 * fixture sets the range to 0..173 and gives focus to the spin edit, with a second line edit as a
 * place to move focus to. Reading the value uses the text as it stands, while writes, steps and
 * leaving the field hold it to the range.
 */
#include "TSpinEdit.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace lumora {
namespace {

// The window owns both children through Qt parenting, so they are deleted with it.
struct SpinEdit : testing::Test {
    QWidget window;
    TSpinEdit* spin = new TSpinEdit(&window);
    QLineEdit* other = new QLineEdit(&window);

    void SetUp() override {
        window.resize(200, 100);
        spin->setGeometry(10, 10, 58, 22);
        other->setGeometry(10, 50, 80, 22);
        spin->SetMinValue(0);
        spin->SetMaxValue(173);
        // The window must be active before focus moves between the two editors; otherwise no
        // focus-out reaches the spin edit and the leaving test sees no tidy-up.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        spin->setFocus();
    }
    void Type(const QString& keys) { QTest::keyClicks(spin->Editor(), keys); }
};

TEST_F(SpinEdit, StartsAtZeroAndWritesClamp) {
    TSpinEdit fresh;
    EXPECT_EQ(fresh.Text(), "0");
    EXPECT_EQ(fresh.Value(), 0);
    // Bounds 0..0 are equal: nothing is clamped.
    fresh.SetValue(-25);
    EXPECT_EQ(fresh.Text(), "-25");

    spin->SetValue(400);
    EXPECT_EQ(spin->Text(), "173");
    spin->SetValue(-3);
    EXPECT_EQ(spin->Text(), "0");
    spin->SetValue(42);
    EXPECT_EQ(spin->Value(), 42);
}

TEST_F(SpinEdit, ReadingIsNotClampedAndBadTextReadsAsMinimum) {
    spin->SetMinValue(5);
    spin->SetText("900");
    EXPECT_EQ(spin->Value(), 900);
    spin->SetText("abc");
    EXPECT_EQ(spin->Value(), 5);
    spin->SetText("");
    EXPECT_EQ(spin->Value(), 5);
}

TEST_F(SpinEdit, TypingDropsBadCharactersWithABeep) {
    QSignalSpy beeps(spin, &TSpinEdit::beeped);
    spin->SetText("");
    Type("1a2 b-");
    // Of "1a2 b-", 'a', the space and 'b' are refused, one beep each, giving three; digits and '-'
    // pass.
    EXPECT_EQ(spin->Text(), "12-");
    EXPECT_EQ(beeps.count(), 3);
    // The locale's decimal separator and control keys pass.
    spin->SetText("");
    // The decimal point is accepted without a beep and then erased by Backspace, so the count
    // stays at three.
    Type(QString("7") + QLocale().decimalPoint());
    QTest::keyClick(spin->Editor(), Qt::Key_Backspace);
    EXPECT_EQ(spin->Text(), "7");
    EXPECT_EQ(beeps.count(), 3);
}

TEST_F(SpinEdit, ButtonsAndArrowKeysStepByIncrement) {
    spin->SetValue(10);
    spin->UpButton()->click();
    EXPECT_EQ(spin->Value(), 11);
    spin->DownButton()->click();
    spin->DownButton()->click();
    EXPECT_EQ(spin->Value(), 9);
    spin->SetIncrement(5);
    QTest::keyClick(spin->Editor(), Qt::Key_Up);
    // With increment 5: 9 + 5 = 14, then 14 - 5 - 5 = 4, and one more step down gives -1, held to
    // the minimum 0.
    EXPECT_EQ(spin->Value(), 14);
    QTest::keyClick(spin->Editor(), Qt::Key_Down);
    QTest::keyClick(spin->Editor(), Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 4);
    // Steps are held to the range.
    QTest::keyClick(spin->Editor(), Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 0);
    spin->SetValue(172);
    spin->UpButton()->click();
    EXPECT_EQ(spin->Value(), 173);
    // A text that is no number steps from the minimum.
    spin->SetText("x");
    spin->SetIncrement(1);
    spin->UpButton()->click();
    // "x" reads as the minimum 0, so one step up shows "1".
    EXPECT_EQ(spin->Text(), "1");
}

TEST_F(SpinEdit, ReadOnlyBeepsInsteadOfStepping) {
    QSignalSpy beeps(spin, &TSpinEdit::beeped);
    spin->SetValue(7);
    spin->SetReadOnly(true);
    spin->UpButton()->click();
    QTest::keyClick(spin->Editor(), Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 7);
    EXPECT_EQ(beeps.count(), 2);
}

TEST_F(SpinEdit, LeavingClampsAndTidiesTheText) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Each pair is typed text and the text shown after focus leaves: "+12" loses its sign, "-4"
    // and "999" are held to 0..173, and "" and "1-" read as the minimum.
    const Case cases[] = {{"999", "173"}, {"+12", "12"}, {"-4", "0"}, {"", "0"}, {"1-", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        spin->setFocus();
        ASSERT_TRUE(spin->Editor()->hasFocus());
        spin->SetText("");
        Type(c.typed);
        other->setFocus();
        EXPECT_EQ(spin->Text(), c.shown);
    }
}

TEST_F(SpinEdit, EnterIsLeftToTheWindow) {
    QSignalSpy beeps(spin, &TSpinEdit::beeped);
    int returnsSeen = 0;
    // Counts Return presses that reach the window itself, which happens only when the spin edit
    // passes the key on to its parent.
    struct Catcher : QObject {
        int* seen;
        explicit Catcher(int* s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) {
                ++*seen;
            }
            return false;
        }
    } catcher(&returnsSeen);
    window.installEventFilter(&catcher);
    spin->SetText("5");
    QTest::keyClick(spin->Editor(), Qt::Key_Return);
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_EQ(returnsSeen, 1);
    EXPECT_EQ(spin->Text(), "5");
}

TEST_F(SpinEdit, HeldButtonRepeatsAfterADelay) {
    // Only broad bounds: the first repeat comes after 400 ms and then every 100 ms, so holding
    // the button for a second gives a handful of steps, neither one nor dozens.
    spin->SetValue(0);
    QTest::mousePress(spin->UpButton(), Qt::LeftButton);
    QElapsedTimer held;
    held.start();
    // qWait keeps the event loop running so the repeat timer can fire while the button is held.
    while (held.elapsed() < 1000) {
        QTest::qWait(20);
    }
    QTest::mouseRelease(spin->UpButton(), Qt::LeftButton);
    EXPECT_GE(spin->Value(), 2);
    EXPECT_LE(spin->Value(), 8);
}

} // namespace
} // namespace lumora
