/*
 * Drives TGradientForm, a window that lays out its own frame, an 18-pixel caption and a client
 * area. It paints the caption as a gradient whose stop colours come from the palette: Highlight
 * when active, Dark when inactive. It elides long titles, calls an optional OnCaptionPaint hook
 * before drawing the text, and handles its close button and caption drags from plain mouse events.
 * The fixture sets those palette roles, a 538 x 292 client size and a red icon, so tests can look
 * for exact pixels. Tests that need the real window show and activate it; the rest paint offscreen
 * through DrawCaption.
 */
#include "TGradientForm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace lumora {
namespace {

// kActive and kInactive reach the caption through the palette roles SetUp assigns, and kFace is
// the close button's face colour.
const QColor kActive(0, 0, 128);
const QColor kInactive(128, 128, 128);
const QColor kFace(192, 192, 192);

// The options window's shape: fixed single border, icon and close button, 538 x 292 client.
class GradientFormTest : public testing::Test {
protected:
    void SetUp() override {
        QPalette p = form.palette();
        p.setColor(QPalette::Active, QPalette::Highlight, kActive);
        p.setColor(QPalette::Inactive, QPalette::Dark, kInactive);
        p.setColor(QPalette::Active, QPalette::Button, kFace);
        p.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
        form.setPalette(p);
        form.SetClientSize(QSize(538, 292));
        form.setWindowTitle(QStringLiteral("Lumora clock"));
        // A solid red icon makes the icon's pixels easy to find in the shown caption.
        QPixmap red(16, 16);
        red.fill(Qt::red);
        form.setWindowIcon(QIcon(red));
    }

    void ShowActive() {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 5000)) << "window not active within 5 s";
    }

    // Pixels of the caption as shown, in caption coordinates.
    QImage ShownCaption() {
        // grab renders the widget itself, frame and caption included, so copying CaptionRect gives
        // pixels in caption coordinates.
        const QImage all = form.grab().toImage();
        return all.copy(form.CaptionRect());
    }

    static int CountColor(const QImage& img, const QRect& area, QRgb rgb) {
        int n = 0;
        // QRect right and bottom are inclusive, so the loops cover exactly the area's pixels.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += img.pixel(x, y) == rgb;
        return n;
    }

    TGradientForm form{nullptr, bsSingle, biSystemMenu};
};

TEST_F(GradientFormTest, ClientAreaSitsBelowCaptionInsideTheFrame) {
    // A 3-pixel frame on each side adds 6 to both sizes, and the caption row adds 19: 18 pixels of
    // caption at y 3 and one more row before the client area at y 22.
    EXPECT_EQ(form.size(), QSize(538 + 6, 292 + 6 + 19));
    EXPECT_EQ(form.ClientArea()->geometry(), QRect(3, 3 + 19, 538, 292));
    EXPECT_EQ(form.CaptionRect(), QRect(3, 3, 538, 18));
    // A form built on its client area takes that area's size when it is shown.
    TGradientForm built;
    built.ClientArea()->resize(200, 100);
    // Showing the form sizes the window around its client: 200 + 6 = 206 wide and 100 + 6 + 19 =
    // 125 high.
    built.show();
    EXPECT_EQ(built.ClientArea()->geometry(), QRect(3, 22, 200, 100));
    EXPECT_EQ(built.size(), QSize(206, 125));
}

TEST_F(GradientFormTest, ActiveCaptionFadesFromBlackToActiveColourWithWhiteText) {
    ShowActive();
    ASSERT_TRUE(form.CaptionActive());
    const QImage cap = ShownCaption();
    const TCaptionLayout layout = form.CaptionLayout();
    // Lead-in: entry 1 of 64 from black to navy (blue 2); ramp end: about 56 % of the width.
    EXPECT_EQ(cap.pixelColor(layout.text.right - 1, 0), kActive);
    EXPECT_EQ(cap.pixelColor(layout.text.right - 1, cap.height() - 1), kActive);
    // With 64 entries from black to blue 128, each step is 128 / 63, about 2.03, so entry 1 rounds
    // to blue 2 in the lead-in.
    EXPECT_EQ(cap.pixelColor(1, 0), QColor(0, 0, 2));
    // A third of the way across, the ramp is part way: no red, and blue strictly between the
    // lead-in and the stop.
    const QColor mid = cap.pixelColor(cap.width() / 3, 0);
    EXPECT_EQ(mid.red(), 0);
    EXPECT_GT(mid.blue(), 2);
    EXPECT_LT(mid.blue(), 128);
    // The icon, then white text in the text area.
    EXPECT_EQ(cap.pixelColor(layout.icon.left + 8, layout.icon.top + 8), QColor(Qt::red));
    const QRect textArea(layout.text.left, 0, layout.text.Width(), cap.height());
    EXPECT_GT(CountColor(cap, textArea, qRgb(255, 255, 255)), 10);
    // Inactive: black to the inactive caption colour, the same white text.
    const QImage inactive = form.DrawCaption(false);
    EXPECT_EQ(inactive.pixelColor(1, 0), QColor(2, 2, 2));
    EXPECT_EQ(inactive.pixelColor(layout.text.right - 1, 0), kInactive);
    EXPECT_GT(CountColor(inactive, textArea, qRgb(255, 255, 255)), 10);
    // One close button, in the button face colour with a black cross.
    ASSERT_EQ(layout.buttons.size(), 1u);
    const Rect b = layout.buttons[0].rect;
    const QRect button(b.left, b.top, b.Width(), b.Height());
    EXPECT_EQ(cap.pixelColor(b.left + 2, b.top + 2), kFace);
    EXPECT_GT(CountColor(cap, button, qRgb(0, 0, 0)), 8);
    EXPECT_EQ(cap.pixelColor(b.left - 3, 5), kActive) << "nothing but the gradient beside it";
}

TEST_F(GradientFormTest, StatesAndPaintGradientChoices) {
    struct Case {
        TGFPaintWhen when;
        bool active;
        bool gradient;
        QColor stop;
    } const cases[] = {{gfpAlways, false, true, kInactive},
                       {gfpActive, true, true, kActive},
                       {gfpActive, false, false, kInactive},
                       {gfpNever, true, false, kActive},
                       {gfpNever, false, false, kInactive}};
    // An empty title keeps text pixels out of the sampled row 3.
    form.setWindowTitle(QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.when) << " active " << c.active);
        form.SetPaintGradient(c.when);
        const QImage cap = form.DrawCaption(c.active);
        const int textRight = form.CaptionLayout().text.right;
        EXPECT_EQ(cap.pixelColor(textRight - 1, 3), c.stop);
        // At a third of the width a gradient differs from the stop colour while a solid fill
        // equals it; column 1, in the lead-in, is tested the same way.
        EXPECT_EQ(cap.pixelColor(cap.width() / 3, 3) == c.stop, !c.gradient);
        EXPECT_EQ(cap.pixelColor(1, 3) == c.stop, !c.gradient);
    }
}

TEST_F(GradientFormTest, PaletteChangeMovesTheDefaultStopColourOnly) {
    TGradientForm fixed(nullptr, bsSingle, biSystemMenu);
    fixed.SetGradientStopColor(RGB(0, 128, 0));
    const QColor newActive(200, 0, 0);
    // Only the Active Highlight role changes; the form with the default stop follows it and the
    // one with an explicit green stop does not.
    for (TGradientForm* f : {&form, &fixed}) {
        QPalette p = f->palette();
        p.setColor(QPalette::Active, QPalette::Highlight, newActive);
        f->setPalette(p);
    }
    EXPECT_EQ(form.DrawCaption(true).pixelColor(form.CaptionLayout().text.right - 1, 3), newActive);
    EXPECT_EQ(fixed.DrawCaption(true).pixelColor(fixed.CaptionLayout().text.right - 1, 3),
              QColor(0, 128, 0));
    EXPECT_TRUE(form.StopColorIsDefault());
    EXPECT_FALSE(fixed.StopColorIsDefault());
    // The property interface keeps the 8..512 bounds.
    form.setProperty("GradientColors", 7);
    EXPECT_EQ(form.GradientColors(), 64);
    form.setProperty("GradientColors", 8);
    EXPECT_EQ(form.GradientColors(), 8);
}

TEST_F(GradientFormTest, LongCaptionEndsInEllipsisWithinTheTextArea) {
    // 200 wide glyphs cannot fit, so the shown text is cut and ends in U+2026, the ellipsis.
    form.setWindowTitle(QString(200, QLatin1Char('W')));
    const QString shown = form.CaptionTextShown();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(shown.size(), 200);
    const TCaptionLayout layout = form.CaptionLayout();
    EXPECT_LE(QFontMetrics(form.CaptionFont()).horizontalAdvance(shown), layout.text.Width());
    // No text between the text area and the close button.
    const QImage cap = form.DrawCaption(true);
    // The strip from the text area's right edge to the close button must hold no white text
    // pixels.
    const QRect gap(layout.text.right, 0, layout.buttons[0].rect.left - layout.text.right,
                    cap.height());
    EXPECT_EQ(CountColor(cap, gap, qRgb(255, 255, 255)), 0);
    form.setWindowTitle(QStringLiteral("Short"));
    EXPECT_EQ(form.CaptionTextShown(), QStringLiteral("Short"));
}

TEST_F(GradientFormTest, WindowTextSetFromOutsideRepaintsTheCaption) {
    ShowActive();
    const QImage before = ShownCaption();
    form.setWindowTitle(QStringLiteral("Lumora clock - другой заголовок"));
    // Processing events lets the title change reach the caption repaint before the second grab.
    QApplication::processEvents();
    EXPECT_EQ(form.Caption(), QStringLiteral("Lumora clock - другой заголовок"));
    const QImage after = ShownCaption();
    const TCaptionLayout layout = form.CaptionLayout();
    const QRect textArea(layout.text.left, 0, layout.text.Width(), after.height());
    // The longer title paints more white pixels inside the text area than the old one.
    EXPECT_GT(CountColor(after, textArea, qRgb(255, 255, 255)),
              CountColor(before, textArea, qRgb(255, 255, 255)));
}

TEST_F(GradientFormTest, OnCaptionPaintDrawsBeforeTextAndMayMoveIt) {
    // The hook gets the text rectangle by reference: it paints magenta at the left edge, then
    // moves that edge 200 pixels right, where the text then starts.
    form.SetOnCaptionPaint([](TGradientForm&, QPainter& canvas, QRect& r) {
        canvas.fillRect(QRect(r.left(), 0, 10, 5), QColor(255, 0, 255));
        r.setLeft(r.left() + 200);
    });
    const QImage cap = form.DrawCaption(true);
    const TCaptionLayout layout = form.CaptionLayout();
    EXPECT_EQ(cap.pixelColor(layout.text.left + 1, 1), QColor(255, 0, 255));
    // The first 200 pixels of the text area hold no white text; the next 100 do.
    EXPECT_EQ(CountColor(cap, QRect(layout.text.left, 0, 200, cap.height()), qRgb(255, 255, 255)),
              0);
    EXPECT_GT(
        CountColor(cap, QRect(layout.text.left + 200, 0, 100, cap.height()), qRgb(255, 255, 255)),
        10);
    // A handler that fails leaves no painter behind; the next paint works.
    form.SetOnCaptionPaint(
        [](TGradientForm&, QPainter&, QRect&) { throw std::runtime_error("x"); });
    // The hook's exception passes out of DrawCaption; after the hook is cleared, the next call
    // must still give an image.
    EXPECT_THROW(form.DrawCaption(true), std::runtime_error);
    form.SetOnCaptionPaint(nullptr);
    EXPECT_FALSE(form.DrawCaption(true).isNull());
}

TEST_F(GradientFormTest, CaptionTextIgnoresPainterStateTheHandlerLeaves) {
    const QImage plain = form.DrawCaption(true);
    // The hook changes font, pen, background mode, background and clip and draws nothing; an
    // identical image shows that none of those settings reach the text.
    form.SetOnCaptionPaint([](TGradientForm&, QPainter& canvas, QRect&) {
        QFont big = canvas.font();
        big.setPixelSize(40);
        canvas.setFont(big);
        canvas.setPen(QColor(255, 0, 0));
        canvas.setBackgroundMode(Qt::OpaqueMode);
        canvas.setBackground(QColor(255, 0, 255));
        canvas.setClipRect(QRect(0, 0, 1, 1));
    });
    EXPECT_EQ(form.DrawCaption(true), plain) << "the text is drawn with the caption font alone";
}

// Sends a left-button event at widget point `local`, with the global point it has on screen.
void SendMouse(QWidget& w, QEvent::Type type, QPoint local, Qt::MouseButtons held) {
    // A move event has no triggering button, so it gets Qt::NoButton and only the held state;
    // presses and releases name the left button.
    QMouseEvent e(type, QPointF(local), QPointF(w.mapToGlobal(local)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

TEST_F(GradientFormTest, CloseButtonClosesOnlyWhenReleasedOnIt) {
    ShowActive();
    const Rect b = form.CaptionLayout().buttons[0].rect;
    const QPoint onButton = form.CaptionRect().topLeft() + QPoint(b.left + 5, b.top + 5);
    const QPoint away = form.CaptionRect().topLeft() + QPoint(100, 5);

    SendMouse(form, QEvent::MouseButtonPress, onButton, Qt::LeftButton);
    // Pressed look: the bevel's top-left turns dark.
    const QImage pressed = form.DrawCaption(true);
    // While pressed, the button's top-left bevel pixel takes the palette's Shadow colour.
    EXPECT_EQ(pressed.pixel(b.left, b.top),
              form.palette().color(QPalette::Active, QPalette::Shadow).rgb());
    SendMouse(form, QEvent::MouseMove, away, Qt::LeftButton);
    // Releasing away from the button cancels the click, so the form stays visible; only a press
    // and a release both on the button close it.
    SendMouse(form, QEvent::MouseButtonRelease, away, Qt::NoButton);
    EXPECT_TRUE(form.isVisible());

    SendMouse(form, QEvent::MouseButtonPress, onButton, Qt::LeftButton);
    SendMouse(form, QEvent::MouseButtonRelease, onButton, Qt::NoButton);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(GradientFormTest, DraggingTheCaptionMovesTheWindow) {
    form.move(100, 120);
    ShowActive();
    const QPoint start = form.pos();
    const QPoint grip = form.CaptionRect().topLeft() + QPoint(150, 8);
    const QPoint globalGrip = form.mapToGlobal(grip);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(grip), QPointF(globalGrip), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &press);
    for (const QPoint step : {QPoint(10, 5), QPoint(60, 35)}) {
        // Each move keeps the local point at the grip and shifts only the global one; the window
        // follows the latest global offset from the press, so it ends 60, 35 away, not at the sum
        // 70, 40.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip), QPointF(globalGrip + step), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(grip),
                        QPointF(globalGrip + QPoint(60, 35)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&form, &release);
    EXPECT_EQ(form.pos(), start + QPoint(60, 35));

    // Pressing in the client area does not drag.
    const QPoint inside = form.ClientArea()->geometry().center();
    // A press in the client area starts no drag, so the later move leaves the position unchanged.
    SendMouse(form, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(inside),
                     QPointF(form.mapToGlobal(inside) + QPoint(40, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &move);
    EXPECT_EQ(form.pos(), start + QPoint(60, 35));
}

TEST_F(GradientFormTest, BorderStylesKeepTheClientSize) {
    form.SetBorderStyle(bsSizeable);
    EXPECT_EQ(form.ClientArea()->size(), QSize(538, 292));
    // A sizeable border is 4 pixels a side, 8 in all, and the client keeps 538 x 292.
    EXPECT_EQ(form.size(), QSize(538 + 8, 292 + 8 + 19));
    EXPECT_EQ(form.CaptionLayout().buttons.size(), 1u);
    form.SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    // The minimize and maximize icons add two caption buttons beside the close button.
    EXPECT_EQ(form.CaptionLayout().buttons.size(), 3u);
    form.show();
    form.resize(700, 400); // sizeable windows resize
    // Resizing the window passes the change to the client area: 692 x 373 after the frame and
    // caption.
    EXPECT_EQ(form.ClientArea()->size(), QSize(700 - 8, 400 - 8 - 19));
    form.SetBorderStyle(bsNone);
    // Without a border there is no caption, and the client area fills the whole window.
    EXPECT_TRUE(form.CaptionRect().isEmpty());
    EXPECT_EQ(form.ClientArea()->geometry(), QRect(QPoint(0, 0), form.size()));
}

} // namespace
} // namespace lumora
