/*
 * A numeric spin control built from a line editor and two auto-repeating arrow buttons. The value
 * is always parsed from the editor's text, and each write goes through ClampSpinValue with
 * minValue_ and maxValue_. An event filter on the editor turns Up and Down into steps and beeps on
 * typed characters that IsSpinEditChar rejects. Leaving the editor rewrites its text to the
 * clamped number.
 */
#include "TSpinEdit.h"

#include "SpinEditValue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

namespace lumora {
namespace {

// Width of the arrow column; a control 15 pixels wide or narrower gives the editor zero width and
// the buttons all of it.
constexpr int kButtonWidth = 15;

// NoFocus keeps keyboard focus in the editor, so the event filter still sees the keys while the
// buttons are clicked or held.
QToolButton* MakeArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(TSpinEdit::kRepeatDelayMs);
    b->setAutoRepeatInterval(TSpinEdit::kRepeatIntervalMs);
    return b;
}

// The locale's decimal point as a single code point, falling back to '.' when the locale gives an
// empty string.
char32_t DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? U'.' : point.toUcs4().value(0, U'.');
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent), editor_(new QLineEdit(QStringLiteral("0"), this)),
      up_(MakeArrowButton(this, Qt::UpArrow)), down_(MakeArrowButton(this, Qt::DownArrow)) {
    // Focusing the control hands the focus to the editor, whose key presses the filter then
    // checks.
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);
    editor_->installEventFilter(this);
    connect(up_, &QToolButton::clicked, this, &TSpinEdit::UpClick);
    connect(down_, &QToolButton::clicked, this, &TSpinEdit::DownClick);
}

int TSpinEdit::Value() const {
    return SpinTextValue(editor_->text().toStdString(), minValue_);
}

void TSpinEdit::SetValue(int value) {
    editor_->setText(QString::number(ClampSpinValue(value, minValue_, maxValue_)));
}

bool TSpinEdit::ReadOnly() const {
    return editor_->isReadOnly();
}

void TSpinEdit::SetReadOnly(bool value) {
    editor_->setReadOnly(value);
}

QString TSpinEdit::Text() const {
    return editor_->text();
}

void TSpinEdit::SetText(const QString& text) {
    editor_->setText(text);
}

void TSpinEdit::UpClick() {
    Step(increment_);
}

void TSpinEdit::DownClick() {
    Step(-increment_);
}

// A read-only control beeps instead of stepping; the stepped value is then clamped by SetValue.
void TSpinEdit::Step(int delta) {
    if (ReadOnly()) {
        Beep();
        return;
    }
    SetValue(StepSpinValue(Value(), delta));
}

void TSpinEdit::Beep() {
    QApplication::beep();
    emit beeped();
}

void TSpinEdit::ClampOnLeave() {
    // The text is rewritten whenever it is not the number it stands for, so that what the
    // control shows is what reading it gives.
    const QString shown = QString::number(ClampSpinValue(Value(), minValue_, maxValue_));
    if (editor_->text() != shown) {
        editor_->setText(shown);
    }
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        ClampOnLeave();
        // Returning false lets the editor still handle its own focus-out.
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
        UpClick();
        return true;
    case Qt::Key_Down:
        DownClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter belongs to the window: it presses the default button.
        return false;
    default:
        break;
    }
    // Keys without text, such as modifiers, pass untouched; text of several characters is rejected
    // whole if any one of them is invalid.
    const QString text = key->text();
    if (text.isEmpty()) {
        return false;
    }
    const char32_t separator = DecimalSeparator();
    for (char32_t c : text.toUcs4()) {
        if (!IsSpinEditChar(c, separator)) {
            Beep();
            return true;
        }
    }
    return false;
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int editWidth = w > kButtonWidth ? w - kButtonWidth : 0;
    editor_->setGeometry(0, 0, editWidth, h);
    // For an odd height such as 21, the up button gets 10 pixels and the down button gets 11
    // starting at y 10.
    up_->setGeometry(editWidth, 0, w - editWidth, h / 2);
    down_->setGeometry(editWidth, h / 2, w - editWidth, h - h / 2);
}

} // namespace lumora
