#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace lumora {

// A one-line numeric edit with a pair of up and down buttons: typed characters other than
// digits, signs and the decimal separator are dropped with a beep, the value is held to its
// range on writing and on leaving the control, and a held button repeats.
class TSpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int value READ Value WRITE SetValue)
    Q_PROPERTY(int minValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int maxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(bool readOnly READ ReadOnly WRITE SetReadOnly)

public:
    // Initial text "0", range 0..0 (no clamping), increment 1.
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The text as an integer; a text that is not an integer reads as MinValue. Not clamped.
    int Value() const;
    // Shows `value` held to MinValue..MaxValue (not held when the two are equal).
    void SetValue(int value);

    int MinValue() const { return minValue_; }
    // Sets the lower bound; the shown value is not re-checked until it is next written.
    void SetMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    // Sets the upper bound; the shown value is not re-checked until it is next written.
    void SetMaxValue(int value) { maxValue_ = value; }
    int Increment() const { return increment_; }
    // The step of the buttons and the Up and Down keys.
    void SetIncrement(int value) { increment_ = value; }
    bool ReadOnly() const;
    // A read-only control keeps its text and beeps at the buttons and the Up and Down keys.
    void SetReadOnly(bool value);

    // The text shown, as it stands.
    QString Text() const;
    // Replaces the text as it stands (no filtering, no clamping).
    void SetText(const QString& text);

    // One step up or down, as the buttons and the Up and Down keys do; beeps when read-only.
    void UpClick();
    void DownClick();

    QLineEdit* Editor() const { return editor_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    // Auto-repeat of a held button: first repeat after 400 ms, then every 100 ms.
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 100;

signals:
    // Emitted with every beep: a dropped character, or a step on a read-only control.
    void beeped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Beep();
    void Step(int delta);
    void ClampOnLeave();

    QLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
};

} // namespace lumora
